// Start-up without an OpenGL-capable video driver reports the failure.
#include <gtest/gtest.h>

#include "core/System.h"

#include <cstdlib>
#include <string>

namespace {

TEST(StartupFailure, NoOpenGlWindowReportsFailure)
{
    // The dummy driver has one display and no OpenGL.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testing::internal::CaptureStdout();
    const bool started = System::Init();
    const std::string out = testing::internal::GetCapturedStdout();
    System::ShutDown();

    EXPECT_FALSE(started);
    // The query of display 1 fails on one screen: zeros, not garbage.
    EXPECT_EQ(out.find("Height: 0\nWidth: 0\nRefresh Rate: 0\n"), 0u) << out;
    EXPECT_NE(out.find("Window could not be created SDL Error: "), std::string::npos) << out;
    EXPECT_EQ(System::GlContext(), nullptr);
}

}  // namespace
