; The girl's feet and her parachute.

; Snow giving way in a run of squeaky little collapses: centre, collapses a second.
instr Crunch
  krate = p6 * expon:k(1.4, p3, 0.5) * randomh:k(0.5, 1.5, 300, 3)
  acollapse mpulse randomh:k(0.3, 1, 500, 3), 1 / krate
  apacked = Ring(acollapse, p5 * 0.47, 0.012) + Ring(acollapse, p5, 0.014) + 0.5 * Ring(acollapse, p5 * 1.9, 0.008)
  apowder = Band(p5 * 1.6, 1.2) * tone:a(acollapse, 90) * 60
  out p4 * (0.6 * apacked + apowder) * transeg:a(0.5, p3 * 0.2, 0, 1, p3 * 0.8, -2, 0)
endin

; A sole that grips and slips as it slows: first centre, last centre.
instr Slide
  kcentre = expon:k(p5, p3, p6) * randomi:k(0.9, 1.1, 60, 3)
  ajudder randomi 0.35, 1, expon:k(170, p3, 60), 3
  out p4 * ajudder * (Band(kcentre, 0.9) + 0.5 * Band(kcentre * 0.7, 0.1)) * transeg:a(0, 0.006, 0, 1, p3 - 0.006, -1.5, 0)
endin

; Flapping cloth: centre, first and last flaps a second.
instr Flutter
  aflap = (0.5 + poscil:a(0.5, expon:k(p6, p3, p7) * randomi:k(0.7, 1.3, 20, 3))) ^ 3
  out p4 * aflap * Band(p5, 1.4) * Burst(p3 * 0.25)
endin
