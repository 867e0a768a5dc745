#pragma once
// "Lunaspina", the game's tune: a light waltz in D minor with a middle part in F
// major, about a minute long, for General MIDI.
#include "formati.h"

namespace velastro::soundgen {

BranoMidi componi_lunaspina();

}  // namespace velastro::soundgen
