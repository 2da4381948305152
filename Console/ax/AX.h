#pragma once
#include "Console/os/OSTypes.h"

// The console's DSP mixer. On the host the voices are OpenAL Soft sources (the sound library
// in Console/snd makes them), and AXInit opens the output they are mixed into:
// - AX_OUTPUT_DEVICE: the host's default sound device. Without one the output falls back to
//   AX_OUTPUT_NULL, so a machine without a sound card runs the game silent but with the same
//   timing: sounds end and streams advance as they would if heard.
// - AX_OUTPUT_NULL: OpenAL Soft's loopback device, rendered into a scratch buffer by the host
//   time elapsed since the last AXUpdateOutput (at most AX_NULL_OUTPUT_MAX_FRAMES at once).
// - AX_OUTPUT_LOOPBACK: OpenAL Soft's loopback device, rendered only by AXRenderLoopback, so a
//   test sees exactly what reached the mix, frame by frame.
// The output runs at AX_OUTPUT_RATE; OpenAL's context is current for the whole process while
// the mixer is initialised, so the library's reader thread may queue stream data at any time.

enum AXOutputKind {
    AX_OUTPUT_DEVICE = 0,
    AX_OUTPUT_NULL = 1,
    AX_OUTPUT_LOOPBACK = 2,
};

constexpr u32 AX_OUTPUT_RATE = 48000;
constexpr u32 AX_NULL_OUTPUT_MAX_FRAMES = AX_OUTPUT_RATE / 10;

void AXInit();
void AXQuit();
BOOL AXIsInit();
// Host only: counts the mixer's initialisations. What was made in OpenAL in one session
// went with its context at AXQuit; names from it mean nothing in the next.
u32 AXGetSession();

// Host only: the output the next AXInit opens, and for the loopback and null outputs their
// channel count (1 or 2, others taken as 2). A device is opened by default.
void AXSetOutputRequest(AXOutputKind kind, u32 channels);
// The output actually open (AX_OUTPUT_NULL after a failed device), AX_OUTPUT_NULL when none.
AXOutputKind AXGetOutputKind();
u32 AXGetOutputChannels();
// Mixes frames of the loopback output into out (float, channels interleaved). FALSE, with
// nothing rendered, unless the loopback output is open.
BOOL AXRenderLoopback(f32* out, u32 frames);
// Drains the null output by the time passed; does nothing for the other outputs.
void AXUpdateOutput();
