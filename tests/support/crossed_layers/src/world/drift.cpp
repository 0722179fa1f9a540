// A source tree that breaks the layers, for the layer check's own test: a behaviour includes SDL.
#include <SDL.h>
