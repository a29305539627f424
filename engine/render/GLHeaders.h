// GL ES 2 declarations for the engine's .cpp files only (headers stay GL-free).
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
