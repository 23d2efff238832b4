; sound Bee: level=-24 loop
; Up to six play at once, at a tenth of this level until they attack.
i "Wings"   0     6.5  1

; sound WindLoop: level=-30 loop
i "Gust"    0     16.5 0.7  150 1.2 0.35
i "Gust"    0     16.5 1    460 0.8 0.5
i "Gust"    0     16.5 0.35 720 0.05 0.4
i "Gust"    0     16.5 0.16 1180 0.04 0.6
i "Gust"    0     16.5 0.14 2400 1.1 0.7

; The flood plays these at 0.3 of their level at most, so they are the loudest files.

; sound Water01: level=-18
; One long swell.
i "Wave"    0     2.8  0.5  620 0.7
i "Scatter" 0     1.0  0.4  "Bubble" 14 260 700 0.09 1
i "Scatter" 0.6   2.1  0.5  "Bubble" 110 420 2400 0.05 1.2

; sound Water02: level=-18
; Two quick laps.
i "Wave"    0     1.3  0.45 850 0.28
i "Wave"    0.85  1.6  0.5  700 0.35
i "Scatter" 0.2   0.9  0.5  "Bubble" 45 550 2800 0.04 1.3
i "Scatter" 1.1   1.3  0.5  "Bubble" 60 480 2600 0.045 1.3

; sound Water03: level=-18
; A deep gurgle.
i "Wave"    0     2.4  0.4  380 0.45
i "Wave"    1.3   1.9  0.25 560 0.5
i "Scatter" 0     2.6  0.8  "Bubble" 44 170 560 0.13 1
i "Scatter" 0.4   2.7  0.28 "Bubble" 70 600 1900 0.05 1

; sound PlayerSplash: level=-21
; The slap, the hollow closing behind her, the spray, and drops falling back.
i "Puff"    0     0.12 0.8  1700 900 1.5 0.001
i "Thud"    0     0.22 0.7  95
i "Bubble"  0.07  0.24 0.7  175
i "Bubble"  0.15  0.16 0.4  290
i "Puff"    0.03  0.95 0.4  3000 1700 1.3 0.07
i "Wave"    0.1   1.3  0.25 750 0.2
i "Scatter" 0.04  0.9  0.35 "Bubble" 70 300 1500 0.07 1.4
i "Scatter" 0.35  1.2  0.3  "Bubble" 60 1100 4200 0.03 1.2
