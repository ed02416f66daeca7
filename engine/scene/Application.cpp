/*
 * Keeps the current delegate pointer, set on construction, and a copy of the GL context
 * attributes, both in file-level globals.
 */
#include "engine/scene/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* g_instance = nullptr;
GLContextAttrs g_contextAttrs;
}  // namespace

Application::Application() {
    if (g_instance) logError("Application: a second delegate replaces the first");
    g_instance = this;
}

Application::~Application() {
    // A delegate that was already replaced leaves its successor's pointer alone.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return g_contextAttrs;
}

}  // namespace eng
