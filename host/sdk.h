// The plug-in's one view of the host SDK: every plug-in source includes the SDK through here,
// so that this file alone knows the platform and which SDK headers there are.
#pragma once

// The SDK's headers test `unix` and `linux`, which compilers predefine only in their GNU modes.
#if defined(__unix__) && !defined(unix)
#  define unix 1
#endif
#if defined(__linux__) && !defined(linux)
#  define linux 1
#endif

// Exported callbacks: plain C names, the only symbols the library shows the host. Defined before
// the first SDK header, whose own definition carries no visibility and gives way to this one.
#include "simd/portability.h"
#define XSIPLUGINCALLBACK extern "C" VORLANE_EXPORT

#include <sicppsdk.h>
#include <xsi_decl.h>
#include <xsi_status.h>
#include <xsi_string.h>
#include <xsi_ref.h>
#include <xsi_value.h>
#include <xsi_longarray.h>
#include <xsi_doublearray.h>
#include <xsi_math.h>
#include <xsi_time.h>
#include <xsi_base.h>
#include <xsi_siobject.h>
#include <xsi_projectitem.h>
#include <xsi_parameter.h>
#include <xsi_application.h>
#include <xsi_selection.h>
#include <xsi_context.h>
#include <xsi_operatorcontext.h>
#include <xsi_operator.h>
#include <xsi_customoperator.h>
#include <xsi_port.h>
#include <xsi_envelope.h>
#include <xsi_clusterproperty.h>
#include <xsi_envelopeweight.h>
#include <xsi_x3dobject.h>
#include <xsi_kinematics.h>
#include <xsi_kinematicstate.h>
#include <xsi_statickinematicstate.h>
#include <xsi_primitive.h>
#include <xsi_geometry.h>
#include <xsi_point.h>
#include <xsi_pluginregistrar.h>
#include <xsi_pluginitem.h>
#include <xsi_menu.h>
#include <xsi_menuitem.h>
#include <xsi_command.h>
