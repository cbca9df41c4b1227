// The single translation unit holding the stb implementations the backend uses.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
