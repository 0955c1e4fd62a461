// The math classes, gathered as the real SDK gathers them.
#ifndef SDKDECL_XSI_MATH_H
#define SDKDECL_XSI_MATH_H
#include "xsi_vector3.h"
#include "xsi_vector4.h"
#include "xsi_rotation.h"
#include "xsi_quaternion.h"
#include "xsi_matrix4.h"
#include "xsi_transformation.h"
#endif
