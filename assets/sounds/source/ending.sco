; sound CatPurr: level=-26
; Out, in, out, in; over before the phone chimes.
i "Purr"    0     1.05 1    25 210
i "Purr"    1.08  0.70 0.6  28 270
i "Purr"    1.84  1.10 0.95 24 200
i "Purr"    2.98  0.72 0.5  27 260

; sound CatMeow: level=-22
i "Meow"    0     0.85 1

; sound TextMessage: level=-24
; In E flat, the key of the music in space.
i "Vibrate" 0     0.20 0.16
i "Vibrate" 0.30  0.20 0.16
i "Chime"   0     0.5  0.6  9.10
i "Chime"   0.11  0.5  0.55 10.07
i "Chime"   0.22  1.0  0.7  10.03

; sound Key: level=-38
; Pressed twelve times a second: down, and up again.
i "Knock"   0     0.025 1   1250 6000
i "Puff"    0     0.012 0.4 3400 2800 0.9 0.0003
i "Thud"    0     0.025 0.25 330
i "Knock"   0.03  0.018 0.35 1650 6000
