#pragma once
// A source tree that breaks the layers, for the layer check's own test: progress reaches up into menus.
#include "menus/mult_panel.hpp"
