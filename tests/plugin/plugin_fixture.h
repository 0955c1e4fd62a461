// The built plug-in library loaded into a fresh scene of the simulated host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/plugin_under_test.h"
#include "common/twist_rig.h"
#include "simhost/host.h"

class PluginTest : public ::testing::Test {
public:
    void SetUp() override {
        host.NewScene();
        ASSERT_EQ(host.LoadPlugin(kPath), XSI::CStatus::OK);
    }
    // Operators end while their callbacks are still loaded, then the library goes.
    void TearDown() override {
        host.NewScene();
        host.UnloadPlugin(kPath);
    }

    // The current selection set to `items`, then "VorlaneOp_Apply" run as a user would.
    XSI::CStatus Apply(std::initializer_list<XSI::CRef> items) {
        XSI::CRefArray selection;
        for (const XSI::CRef& r : items) selection.Add(r);
        host.SetSelection(selection);
        XSI::CValue result;
        return host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result);
    }

    // The VorlaneOp operators in the primitive's stack, bottom first.
    std::vector<XSI::CRef> VorlaneOpsOn(const XSI::CRef& primitive) const {
        std::vector<XSI::CRef> ops;
        const XSI::CRefArray stack = host.Stack(primitive);
        for (LONG i = 0; i < stack.GetCount(); ++i)
            if (XSI::SIObject(stack[i]).GetType() == XSI::CString("VorlaneOp")) ops.push_back(stack[i]);
        return ops;
    }
    std::vector<std::string> StackNames(const XSI::CRef& primitive) const {
        std::vector<std::string> names;
        const XSI::CRefArray stack = host.Stack(primitive);
        for (LONG i = 0; i < stack.GetCount(); ++i) names.push_back(XSI::SIObject(stack[i]).GetName().GetAsciiString());
        return names;
    }

    inline static const char* const kPath = testplugin::LibraryPath();
    simhost::Host& host = simhost::Host::Get();
};

inline bool IsMuted(const XSI::CRef& op) { return XSI::Operator(op).GetMute(); }

inline XSI::Parameter SubdLoopOf(const XSI::CRef& primitive) {
    return XSI::Parameter(XSI::Primitive(primitive).GetParameters().GetItem(XSI::CString("subdloop")));
}
