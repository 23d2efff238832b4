; Platforms, props and pick-ups.

; Wood or rope that sticks and slips: pitch, then the slips a second at the start, middle and end.
instr Creak
  krate = expseg:k(p6, p3 * 0.45, p7, p3 * 0.55, p8) * randomi:k(0.88, 1.12, 35, 3)
  aslip mpulse randomh:k(0.55, 1, 200, 3), 1 / krate
  aenvelope linseg 0.4, p3 * 0.25, 1, p3 * 0.4, 0.8, p3 * 0.35, 0
  out p4 * aenvelope * (Timber(aslip, p5, 0.04) + 0.02 * Band(p5 * 4, 1))
endin

; Something springy that wobbles to rest: first pitch, last pitch, wobbles a second.
instr Boing
  kwobble = 1 + poscil:k(expon:k(0.2, p3, 0.04), p7)
  kpitch = transeg:k(p5, p3, -4, p6) * kwobble
  askin gbuzz 1, kpitch, 14, 1, expon:k(0.72, p3, 0.4), ftgenonce(0, 0, 16384, 11, 1)
  out p4 * Burst(0.003) * (askin + 0.6 * butterbp:a(askin, kpitch * 3 * kwobble, 300))
endin

; Rubble grinding: centre, attack.
instr Rumble
  out p4 * Band(p5, 1.3) * randomi:a(0.2, 1, 28, 3) * transeg:a(0, p6, 0, 1, p3 - p6, -2.5, 0)
endin
