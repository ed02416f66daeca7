#pragma once

#include <string>
#include <utility>

namespace eng {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The game's delegate. Exactly one lives at a time; the host drives it.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one constructed, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    [[nodiscard]] static GLContextAttrs getGLContextAttrs();

    // Why applicationDidFinishLaunching answered false, for the player; "" when untold.
    [[nodiscard]] const std::string& getLaunchFailure() const { return m_launchFailure; }

protected:
    void setLaunchFailure(std::string why) { m_launchFailure = std::move(why); }

private:
    std::string m_launchFailure;
};

}  // namespace eng
