// What the plug-in registers when the host loads it, and what it logs.
#include <gtest/gtest.h>

#include "plugin/load_banner.h"
#include "plugin_fixture.h"

namespace {

// Checks the banner text on its own, then what the loaded library has registered with the host:
// its identity, five items in order and one menu. The fixture loads the plug-in before each of its
// tests, so most of them just read the host's records. The last test unloads the library itself
// and has to load it again for the teardown.
TEST(LoadBanner, JoinsVersionAuthorAndEmail) {
    const struct {
        LONG major, minor;
        const char* author;
        const char* email;
        const char* banner;
    } cases[] = {
        {1, 0, "Ada", "ada@example.org", "Vorlane v1.0 (Ada,ada@example.org)"},
        {1, 0, "", "", "Vorlane v1.0 (,)"},
        {12, 3, "A B", "", "Vorlane v12.3 (A B,)"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(vorlane::LoadBanner(c.major, c.minor, c.author, c.email).GetAsciiString(), c.banner);
    }
}

TEST_F(PluginTest, LoadingLogsTheBannerOnceAtInformationLevel) {
    // The log is read without clearing it, because the entry under test was written while the
    // fixture loaded the plug-in.
    ASSERT_EQ(host.Log().size(), 1u);
    EXPECT_EQ(host.Log()[0].text, std::string("Vorlane v1.0 (") + VORLANE_AUTHOR + "," + VORLANE_EMAIL + ")");
    EXPECT_EQ(host.Log()[0].severity, XSI::siInfoMsg);
}

TEST_F(PluginTest, IdentityIsRegisteredAsBuilt) {
    const auto plugins = host.Plugins();
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].name, "VorlaneOp");
    // The expected text comes from macros in the test's own build, so the library must be built
    // with the same values.
    EXPECT_EQ(plugins[0].author, VORLANE_AUTHOR);
    EXPECT_EQ(plugins[0].email, VORLANE_EMAIL);
    EXPECT_EQ(plugins[0].url, "");
    EXPECT_EQ(plugins[0].major, 1);
    EXPECT_EQ(plugins[0].minor, 0);
}

TEST_F(PluginTest, FiveItemsAreRegisteredInOrder) {
    const auto items = host.Items(kPath);
    // The exported VorlaneOp_OnEndRefModelModLoad callback has no item among these five, so the
    // count also shows that it is not registered.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, "operator");
    EXPECT_EQ(items[0].name, "VorlaneOp");
    EXPECT_EQ(items[1].kind, "command");
    EXPECT_EQ(items[1].name, "VorlaneOp_Apply");
    EXPECT_EQ(items[1].scriptName, "VorlaneOp_Apply");
    EXPECT_EQ(items[2].kind, "menu");
    EXPECT_EQ(items[2].name, "VorlaneOp_Menu");
    EXPECT_EQ(items[2].anchor, 210);
    EXPECT_FALSE(items[2].displayName);
    EXPECT_FALSE(items[2].dynamic);
    EXPECT_EQ(items[3].kind, "event");
    EXPECT_EQ(items[3].name, "VorlaneOp_OnEndFileImport");
    EXPECT_EQ(items[3].eventId, 542179350);
    EXPECT_EQ(items[4].kind, "event");
    EXPECT_EQ(items[4].name, "VorlaneOp_OnEndSceneOpen");
    EXPECT_EQ(items[4].eventId, 542179331);
}

TEST_F(PluginTest, MenuOffersTheApplyCommandOnOperators) {
    const auto menus = host.Menus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].registeredName, "VorlaneOp_Menu");
    EXPECT_EQ(menus[0].name, "&Apply Vorlane");
    EXPECT_EQ(menus[0].filter, simhost::Utf8(XSI::CString(XSI::siOperatorFilter)));
    ASSERT_EQ(menus[0].items.size(), 1u);
    EXPECT_EQ(menus[0].items[0].first, "Apply Vorlane");
    // This must equal the name of the registered command, as it ties the menu entry to it.
    EXPECT_EQ(menus[0].items[0].second, "VorlaneOp_Apply");
}

TEST_F(PluginTest, UnloadingLogsNothing) {
    // Drops the load banner, so that anything left in the log comes from unloading.
    host.ClearLog();
    ASSERT_EQ(host.UnloadPlugin(kPath), XSI::CStatus::OK);
    EXPECT_TRUE(host.Log().empty());
    EXPECT_TRUE(host.Plugins().empty());
    ASSERT_EQ(host.LoadPlugin(kPath), XSI::CStatus::OK);  // for the fixture's own unloading
}

}  // namespace
