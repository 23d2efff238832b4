; Bees, wind and water.

; Wing beats of wandering speed, coloured by the body.
instr Wings
  kpitch = 218 * randomi:k(0.95, 1.05, 2.5, 3) * randomi:k(0.985, 1.015, 23, 3)
  abeat vco2 1, kpitch, 4, 0.12
  abody = 0.35 * abeat + butterbp:a(abeat, randomi:k(600, 900, 3, 3), 400) + 1.4 * butterbp:a(abeat, 2100, 1200)
  aair = 0.05 * Band(2600, 1) * (1 + abeat)
  out p4 * butterlp:a(abody + aair, 4500) * randomi:a(0.7, 1, 5, 3)
endin

; A layer of wind that grows brighter as it grows stronger: centre, width, gusts a second.
instr Gust
  ; The slow swell is common to all layers and repeats with the 16 s of the loop.
  kswell = 0.5 + poscil:k(0.3, 1 / 8) + poscil:k(0.2, 3 / 16)
  kforce = 0.6 * kswell + 0.4 * port:k(randomi:k(0, 1, p7, 3), 0.2, -1)
  kcentre = p5 * (0.7 + 0.7 * kforce)
  out p4 * (0.15 + kforce) * Band(kcentre, p6) * randomi:a(0.85, 1, 9, 3)
endin

; A small wave that gathers, breaks and drains: centre, seconds until it breaks.
instr Wave
  kcentre expseg p5 * 0.5, p6, p5 * 1.3, p3 - p6, p5 * 0.7
  aslosh = Band(kcentre, 1.1) + 0.7 * Band(kcentre * randomi:k(0.5, 1.4, 14, 3), 0.15)
  aenvelope transeg 0, 0.004, 0, 0.2, p6, 1, 1, p3 - p6 - 0.004, -3, 0
  out p4 * aenvelope * randomi:a(0.5, 1, 11, 3) * (aslosh + 0.18 * Band(3800, 1))
endin
