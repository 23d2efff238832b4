; The cat and the phone on the moon.

; One breath of a purr: pulses a second, pitch of the throat.
instr Purr
  krate = p5 * linseg:k(0.93, p3 * 0.4, 1.03, p3 * 0.6, 0.95) * randomi:k(0.96, 1.04, 20, 3)
  apulse mpulse randomh:k(0.75, 1, 30, 3), 1 / krate
  asoft tone apulse, 700
  athroat = 0.45 * Ring(asoft, p6 * 0.45, 0.07) + 0.8 * Ring(asoft, p6, 0.045) + 0.7 * Ring(asoft, p6 * 2.3, 0.025)
  abreath = Band(p6 * 3.5, 1.4) * tone:a(apulse, 22) * 130
  out p4 * (0.5 * athroat + abreath) * linseg:a(0.25, p3 * 0.2, 1, p3 * 0.5, 0.85, p3 * 0.3, 0)
endin

; A voice that rises and falls while the mouth goes from closed through "ee" and "ah" to "oo".
instr Meow
  kpitch = expseg:k(470, p3 * 0.14, 690, p3 * 0.2, 770, p3 * 0.36, 660, p3 * 0.3, 450)
  kpitch *= randomi:k(0.988, 1.012, 45, 3) * (1 + poscil:k(0.008, 7))
  avoice = vco2:a(1, kpitch) * randomi:a(0.85, 1, 70, 3) + 0.05 * Band(2500, 1.5)
  kfirst expseg 550, p3 * 0.15, 850, p3 * 0.3, 1550, p3 * 0.25, 1200, p3 * 0.3, 620
  ksecond expseg 2600, p3 * 0.18, 3300, p3 * 0.3, 2450, p3 * 0.52, 1300
  amouth = 0.2 * avoice + butterbp:a(avoice, kfirst, 420) + 1.3 * butterbp:a(avoice, ksecond, 520)
  amouth += 0.6 * butterbp:a(avoice, 4300, 700)
  kopening expseg 700, p3 * 0.08, 900, p3 * 0.12, 6000, p3 * 0.4, 5000, p3 * 0.4, 900
  aenvelope linseg 0, 0.008, 0.3, p3 * 0.2, 0.9, p3 * 0.25, 1, p3 * 0.3, 0.6, p3 * 0.25 - 0.008, 0
  out p4 * aenvelope * butterlp:a(amouth, kopening)
endin

; The phone's motor shaking its case.
instr Vibrate
  amotor vco2 1, expseg:k(115, 0.04, 156, p3 - 0.04, 152), 2, 0.3
  out p4 * (butterlp:a(amotor, 380) + 0.3 * butterbp:a(amotor, 950, 300)) * linen:a(1, 0.005, p3, 0.04)
endin
