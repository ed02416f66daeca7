#pragma once

#include "engine/scene/Application.h"

#include <string>

// The game's side of the engine's application callbacks: launch, background,
// foreground and destruction.
class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The colour and depth buffer bits a device model asks for.
    [[nodiscard]] static eng::GLContextAttrs contextAttrsForModel(const std::string& model);
};
