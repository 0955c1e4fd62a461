// Loading plug-in libraries: failures, registration, callbacks bound by name, unloading.
#include "scene_fixture.h"

namespace simhost_test {
namespace {

const std::string kSample = SIMHOST_SAMPLE_PLUGIN;

class PluginLoader : public HostTest {
protected:
    void TearDown() override {
        host.NewScene();
        for (const auto& p : host.Plugins()) host.UnloadPlugin(p.path);
    }
    std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        for (const auto& item : host.Items(kSample)) names.push_back(item.kind + ":" + item.name);
        return names;
    }
};

TEST_F(PluginLoader, LibrariesThatCannotBeUsedAreRefusedWithAMessage) {
    struct Case {
        std::string path, missing;
    } cases[] = {
#if defined(_WIN32)
        // The path and the system's text, whose wording is the system's own.
        {"/no/such/dir/plugin.dll", "Cannot load the plug-in /no/such/dir/plugin.dll: /no/such/dir/plugin.dll: "},
        {"kernel32.dll", "Cannot load the plug-in kernel32.dll: it does not export XSILoadPlugin ("},  // no plug-in
#else
        // The loader's own reason, as dlerror gives it.
        {"/no/such/dir/plugin.so", "/no/such/dir/plugin.so: cannot open shared object file: No such file or directory"},
        {"libm.so.6", "libm.so.6: undefined symbol: XSILoadPlugin)"},  // a library, but no plug-in
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        host.ClearLog();
        EXPECT_NE(host.LoadPlugin(c.path), CStatus::OK);
        EXPECT_TRUE(LogHas(c.missing, siErrorMsg));
        EXPECT_TRUE(LogHas(c.path, siErrorMsg));
    }
    EXPECT_TRUE(host.Plugins().empty());
    EXPECT_NE(host.UnloadPlugin("/never/loaded.so"), CStatus::OK);
}

TEST_F(PluginLoader, RegistersTheItemsWhoseCallbacksAreExported) {
    ASSERT_EQ(host.LoadPlugin(kSample), CStatus::OK);
    ASSERT_EQ(host.Plugins().size(), 1u);
    const simhost::PluginInfo info = host.Plugins()[0];
    EXPECT_EQ(info.path, kSample);
    EXPECT_EQ(info.name, "Sample");
    EXPECT_EQ(info.author, "Sample Author");
    EXPECT_EQ(info.email, "sample@example.org");
    EXPECT_EQ(info.major, 2);
    EXPECT_EQ(info.minor, 3);
    // BrokenOp exports only its define callback: it alone is left out, with a message.
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"operator:SampleOp", "command:SampleCmd", "menu:SampleMenu",
                                                     "event:SampleOpen", "event:SampleImport"}));
    EXPECT_TRUE(LogHas("\"BrokenOp\" is not registered: it does not export "
                       "BrokenOp_Init, BrokenOp_Update, BrokenOp_Term",
                       siErrorMsg));
    EXPECT_TRUE(LogHas(kSample, siErrorMsg));
    const auto items = host.Items(kSample);
    EXPECT_EQ(items[1].scriptName, "SampleCmd");
    EXPECT_EQ(items[2].anchor, 210);
    EXPECT_FALSE(items[2].displayName);
    EXPECT_FALSE(items[2].dynamic);
    EXPECT_EQ(items[3].eventId, siOnEndSceneOpen);
    EXPECT_EQ(items[4].eventId, siOnEndFileImport);

    // The menu's init callback ran at load, with the menu as its source.
    ASSERT_EQ(host.Menus().size(), 1u);
    const simhost::MenuInfo menu = host.Menus()[0];
    EXPECT_EQ(menu.registeredName, "SampleMenu");
    EXPECT_EQ(menu.name, "&Sample");
    EXPECT_EQ(menu.filter, "operator");
    EXPECT_EQ(menu.anchor, 210);
    EXPECT_EQ(menu.items, (std::vector<std::pair<std::string, std::string>>{{"Run Sample", "SampleCmd"}}));

    // Loading again changes nothing.
    EXPECT_EQ(host.LoadPlugin(kSample), CStatus::OK);
    EXPECT_EQ(host.Plugins().size(), 1u);
    EXPECT_EQ(host.Items(kSample).size(), 5u);
}

TEST_F(PluginLoader, CommandsRunTheirExecuteCallback) {
    ASSERT_EQ(host.LoadPlugin(kSample), CStatus::OK);
    CValueArray one;
    one.Add(CValue(7));
    CValue result;
    EXPECT_EQ(Application().ExecuteCommand(CString("SampleCmd"), one, result), CStatus::OK);
    EXPECT_EQ(result, CValue(7));
    // The init callback defined the command that the execute callback gets as its source.
    EXPECT_TRUE(LogHas("SampleCmd ran: Runs the sample (flagged)", siInfoMsg));
    EXPECT_EQ(host.ExecuteCommand("SampleCmd", CValueArray(), result), CStatus::InvalidArgument);
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(PluginLoader, OperatorsLiveUntilTheSceneOrThePluginGoes) {
    ASSERT_EQ(host.LoadPlugin(kSample), CStatus::OK);
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    CRefArray inputs;
    inputs.Add(host.PrimitiveOf(mesh));
    CRef op;
    ASSERT_EQ(host.AddCustomOperator("SampleOp", host.PrimitiveOf(mesh), inputs, "SampleOp", 3, &op), CStatus::OK);
    host.Evaluate(mesh, 1);
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 1.0);

    // A new scene ends the operator (its term callback frees its data).
    host.NewScene();
    EXPECT_FALSE(op.IsValid());

    mesh = AddMesh("mesh", {{0, 0, 0}});
    inputs.Clear();
    inputs.Add(host.PrimitiveOf(mesh));
    ASSERT_EQ(host.AddCustomOperator("SampleOp", host.PrimitiveOf(mesh), inputs, "SampleOp", 3, &op), CStatus::OK);
    ASSERT_EQ(host.UnloadPlugin(kSample), CStatus::OK);
    EXPECT_TRUE(LogHas("SampleOp_Term", siInfoMsg));
    EXPECT_TRUE(LogHas("Sample unloaded", siInfoMsg));
    EXPECT_TRUE(host.Plugins().empty());
    EXPECT_TRUE(host.Items(kSample).empty());
    // The operator stays in the scene but does nothing any more.
    EXPECT_TRUE(op.IsValid());
    host.Evaluate(mesh, 1);
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 0.0);
    EXPECT_EQ(host.UpdateCount(op), 0);
    EXPECT_EQ(host.AddCustomOperator("SampleOp", host.PrimitiveOf(mesh), inputs, "again", 3),
              CStatus::InvalidArgument);
}

TEST_F(PluginLoader, SceneEventsReachTheirHandlersThenDuePrimitivesEvaluate) {
    ASSERT_EQ(host.LoadPlugin(kSample), CStatus::OK);
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    CRefArray inputs;
    inputs.Add(host.PrimitiveOf(mesh));
    CRef op;
    ASSERT_EQ(host.AddCustomOperator("SampleOp", host.PrimitiveOf(mesh), inputs, "SampleOp", 3, &op), CStatus::OK);

    host.ImportFile();  // its handler changes nothing: nothing is due
    EXPECT_TRUE(LogHas("SampleImport", siInfoMsg));
    EXPECT_FALSE(LogHas("SampleOpen", siInfoMsg));
    EXPECT_EQ(host.UpdateCount(op), 0);

    host.OpenScene();  // its handler flips and restores "subdloop"
    EXPECT_TRUE(LogHas("SampleOpen", siInfoMsg));
    EXPECT_EQ(host.UpdateCount(op), 1);
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 1.0);
    EXPECT_EQ(Primitive(host.PrimitiveOf(mesh)).GetParameterValue(CString("subdloop")), CValue(0));
}

}  // namespace
}  // namespace simhost_test
