#pragma once
// The audio scene (`brawlix demo --scene audio`): three sound pads that light up and show their
// waveform as they play (click one to play it), and a music panel whose two tracks cross-fade
// every few seconds. A timeline plays everything by itself, so a headless run shows it too.
namespace bx {

class World;

void BuildAudioDemo(World& world);

}  // namespace bx
