// The SDK's Windows headers include <FLOAT.H>, as spelled on a case-insensitive file system;
// a cross build on a case-sensitive one finds it here.
#pragma once
#include <float.h>
