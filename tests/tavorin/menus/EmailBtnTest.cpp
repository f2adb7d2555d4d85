/*
 * Checks the mail link that the button builds and hands to the application: the address, then a
 * percent-encoded subject, with spaces as %20, taken from the product name or from the
 * application's name when that is empty.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tavorin/menus/EmailBtn.h"

namespace {

using Tavorin::Scripts::Menus::EmailBtn;

TEST(EmailBtn, OpensAMailtoWithTheProductNameAsSubjectThroughTheApplication) {
    engine::Engine e;
    auto& button = e.activeScene().CreateObject("EmailBtn").AddComponent<EmailBtn>();
    EXPECT_EQ(button.email, "support@tavorin.example") << "the shipped setting";
    button.email = "help@tavorin.example";
    button.productName = "Tavorin Match 3";
    button.Open();
    EXPECT_EQ(e.app().lastOpenedUri(), "mailto:help@tavorin.example?subject=Tavorin%20Match%203");
}

TEST(EmailBtn, WithoutAProductNameSettingTheApplicationsNameIsTheSubject) {
    engine::Engine e;
    auto& button = e.activeScene().CreateObject("EmailBtn").AddComponent<EmailBtn>();
    button.productName.clear();
    // Asks for the link directly, so nothing is opened here.
    EXPECT_EQ(button.MailtoUri(), "mailto:support@tavorin.example?subject=Tavorin");
}

}  // namespace
