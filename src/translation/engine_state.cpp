/*
 * Defines the two globals the engine's parts share.
 */
#include "translation/engine_state.h"

namespace translation {

// Static lifetime: values outlast a run until overwritten.
EngineState Engine;
platform::TextFile TranslationFile;

}  // namespace translation
