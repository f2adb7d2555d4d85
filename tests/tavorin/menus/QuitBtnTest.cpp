/*
 * Checks that the button's Quit leaves a quit request with the application, without running a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tavorin/menus/QuitBtn.h"

namespace {

using Tavorin::Scripts::Menus::QuitBtn;

TEST(QuitBtn, AsksTheApplicationToQuit) {
    engine::Engine e;
    e.activeScene().CreateObject("QuitBtn").AddComponent<QuitBtn>().Quit();
    EXPECT_TRUE(e.app().quitRequested());
}

}  // namespace
