; The layers that most effects are stacked from. This file is put in front of every other orchestra.
; A score line is: i "Instrument" start duration amplitude, then the values listed for the instrument.

sr = 44100
ksmps = 1
nchnls = 1
0dbfs = 1

; A band of noise, equally strong at any centre and width. The width is a fraction of the centre.
opcode Band, a, kk
  kcentre, kwidth xin
  anoise random -1, 1
  aband butterbp anoise, kcentre, kcentre * kwidth
  aband butterlp aband, min(kcentre * (2 + kwidth), 14000)
  xout aband * sqrt(sr / (kcentre * kwidth)) * 0.5
endop

; One resonance: a unit impulse rings at unit amplitude and loses 60 dB in the given time.
opcode Ring, a, aii
  ainput, ifrequency, itime xin
  iangle = 2 * $M_PI * ifrequency / sr
  iradius = 0.001 ^ (1 / (itime * sr))
  aring biquad ainput, sin(iangle), 0, 0, 1, -2 * iradius * cos(iangle), iradius ^ 2
  xout aring
endop

; Rises for the given time, then dies away over the rest of the note.
opcode Burst, a, i
  iattack xin
  aenvelope transeg 0, iattack, -1, 1, p3 - iattack, -5, 0
  xout aenvelope
endop

; A blow: an impulse dulled above the given frequency, and a little scrape after it.
opcode Strike, a, i
  ihardness xin
  aimpulse mpulse 1, 0
  ascrape random -0.03, 0.03
  ablow tone aimpulse + ascrape * expon:a(1, 0.02, 0.01), ihardness
  xout ablow
endop

; The uneven, quickly damped resonances of a piece of wood.
opcode Timber, a, aii
  ainput, ipitch, itime xin
  abody = Ring(ainput, ipitch, itime) + 0.8 * Ring(ainput, ipitch * 1.58, itime * 0.7)
  abody += 0.7 * Ring(ainput, ipitch * 2.71, itime * 0.55) + 0.5 * Ring(ainput, ipitch * 3.93, itime * 0.4)
  abody += 0.4 * Ring(ainput, ipitch * 5.32, itime * 0.3) + 0.3 * Ring(ainput, ipitch * 8.4, itime * 0.2)
  xout abody * 0.4
endop

; Weight meeting something soft: pitch.
instr Thud
  kpitch transeg p5 * 1.6, p3, -8, p5 * 0.85
  out p4 * Burst(0.002) * (0.5 * poscil:a(1, kpitch) + 0.5 * Band(kpitch * 2.6, 1.2))
endin

; Air, cloth or a scuff: first centre, last centre, width, attack.
instr Puff
  out p4 * Burst(p8) * Band(expon:k(p5, p3, p6), p7)
endin

; A knock on wood: pitch, hardness.
instr Knock
  out p4 * Timber(Strike(p6), p5, p3)
endin

; One tiny snap: pitch.
instr Grain
  out p4 * Burst(0.0003) * Band(p5, 0.35)
endin

; A sliver of ice or glass: pitch.
instr Shard
  ablow Strike 9000
  aring = Ring(ablow, p5, p3) + 0.6 * Ring(ablow, p5 * random:i(1.4, 1.7), p3 * 0.6)
  out p4 * (aring + 0.4 * Ring(ablow, p5 * random:i(2.2, 2.7), p3 * 0.4))
endin

; A bubble, whose pitch rises as it nears the surface: pitch.
instr Bubble
  out p4 * Burst(0.001) * poscil:a(1, line:k(p5, p3, p5 * random:i(1.2, 1.9)))
endin

; A struck metal tine: note, as octave.semitone with 8.00 for middle C.
instr Chime
  ipitch = cpspch(p5)
  ablow Strike 5000
  atine = Ring(ablow, ipitch, p3) + 0.35 * Ring(ablow, ipitch * 1.003, p3 * 0.9)
  atine += 0.2 * Ring(ablow, ipitch * 2, p3 * 0.5) + 0.2 * Ring(ablow, ipitch * 3.98, p3 * 0.2)
  aleft, aright reverbsc atine, atine, 0.6, 7000
  out p4 * (atine + 0.12 * (aleft + aright)) * linseg:a(1, p3 * 0.6, 1, p3 * 0.4, 0)
endin

; Scatters many small events over the note: instrument, count, lowest and highest pitch, length of
; one, and a bias. A bias of 1 spreads them evenly; more crowds them at the start. Late ones are weaker.
instr Scatter
  Sinstrument strget p5
  index = 0
  while index < p6 do
    iplace = random:i(0, 1) ^ p10
    iamplitude = p4 * random:i(0.4, 1) ^ 2 * (1 - 0.95 * iplace) ^ 1.5
    ipitch = p7 * (p8 / p7) ^ random:i(0, 1)
    ilength = min(p9 * random:i(0.6, 1.4), p3)
    schedule Sinstrument, iplace * (p3 - ilength), ilength, iamplitude, ipitch
    index += 1
  od
endin
