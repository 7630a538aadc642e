/*
 * Gives the instruments one shared signature, so a score line can name any of them and the
 * sequencer can call it without knowing which it is. The sequencer renders a note alone in a
 * silent buffer with its start moved to 0, then reuses the samples for notes of equal pitch,
 * length and velocity. An instrument must therefore draw only on its arguments, and should not
 * count on the seed differing between such notes.
 */
#pragma once
// The instruments the tracks are played on. Each adds one note into `out`; pitched ones ring a
// little past the note's length, drums ignore its pitch.
#include "art/music_seq.hpp"

namespace hop::art::music {

// Leads.
void brassLead(synth::Buffer& out, int rate, const NoteEvent& note);
void hornLead(synth::Buffer& out, int rate, const NoteEvent& note);
void sawLead(synth::Buffer& out, int rate, const NoteEvent& note);
void flute(synth::Buffer& out, int rate, const NoteEvent& note);
void pluck(synth::Buffer& out, int rate, const NoteEvent& note);
// Has the longest release of the pitched voices, one second.
void bell(synth::Buffer& out, int rate, const NoteEvent& note);

// Harmony.
void strings(synth::Buffer& out, int rate, const NoteEvent& note);
void choir(synth::Buffer& out, int rate, const NoteEvent& note);
void stab(synth::Buffer& out, int rate, const NoteEvent& note);

// Bass.
void bassPluck(synth::Buffer& out, int rate, const NoteEvent& note);
void bassDrive(synth::Buffer& out, int rate, const NoteEvent& note);
void subBass(synth::Buffer& out, int rate, const NoteEvent& note);

// Percussion.
void kick(synth::Buffer& out, int rate, const NoteEvent& note);
void snare(synth::Buffer& out, int rate, const NoteEvent& note);
void hatClosed(synth::Buffer& out, int rate, const NoteEvent& note);
void hatOpen(synth::Buffer& out, int rate, const NoteEvent& note);
void tomLow(synth::Buffer& out, int rate, const NoteEvent& note);
void tomHigh(synth::Buffer& out, int rate, const NoteEvent& note);
void frameDrum(synth::Buffer& out, int rate, const NoteEvent& note);
void handDrumTek(synth::Buffer& out, int rate, const NoteEvent& note);
void shaker(synth::Buffer& out, int rate, const NoteEvent& note);
void timpani(synth::Buffer& out, int rate, const NoteEvent& note);
void crash(synth::Buffer& out, int rate, const NoteEvent& note);

}  // namespace hop::art::music
