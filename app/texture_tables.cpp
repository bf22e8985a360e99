/*
 * Defines the single shared set of texture names, zero until startup.
 */
#include "app/texture_tables.h"

TextureTables textures;
