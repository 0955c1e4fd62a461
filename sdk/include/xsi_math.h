// The math classes of the host SDK.
#pragma once
#include "xsi_vector3.h"
#include "xsi_vector4.h"
#include "xsi_rotation.h"
#include "xsi_quaternion.h"
#include "xsi_matrix4.h"
#include "xsi_transformation.h"
