// Declarations only: the math classes.
#ifndef SDKDECL_XSI_MATH_H
#define SDKDECL_XSI_MATH_H
#include "xsi_vector3.h"
#include "xsi_vector3array.h"
#include "xsi_quaternion.h"
#include "xsi_matrix4.h"
#include "xsi_transformation.h"
#endif
