; Each step is a heel and, a moment later, a toe. At a run there are five a second, so they stay well
; under the music. Snow and stone also use a step as their jump.

; sound GrassStep01: level=-37
i "Thud"    0     0.08 0.55 135
i "Puff"    0     0.11 0.22 2600 1700 1.2 0.008
i "Scatter" 0.003 0.13 0.45 "Grain" 34 1600 6000 0.006 1.4

; sound GrassStep02: level=-37.5
i "Thud"    0     0.07 0.5  160
i "Puff"    0     0.07 0.16 1600 2100 1.2 0.005
i "Puff"    0.04  0.10 0.18 2300 3200 1.0 0.012
i "Scatter" 0.015 0.14 0.4  "Grain" 28 1300 5000 0.007 1.1

; sound GrassJump: level=-33
i "Thud"    0     0.07 0.5  170
i "Scatter" 0     0.12 0.45 "Grain" 30 1500 5500 0.006 1.5
i "Puff"    0.005 0.24 0.3  650 2800 0.7 0.05

; sound LightLanding: level=-33
i "Thud"    0     0.11 0.8  120
i "Thud"    0.028 0.08 0.35 150
i "Puff"    0     0.15 0.25 2200 1300 1.3 0.005
i "Scatter" 0     0.18 0.45 "Grain" 44 1400 5500 0.007 1.6

; sound MediumLanding: level=-29
i "Thud"    0     0.17 1    98
i "Thud"    0.035 0.11 0.5  135
i "Puff"    0     0.09 0.4  600 350 1.2 0.003
i "Puff"    0     0.23 0.25 2000 1000 1.3 0.005
i "Scatter" 0     0.28 0.45 "Grain" 70 1100 5200 0.008 1.8

; sound HeavyLanding: level=-25
i "Thud"    0     0.28 1    76
i "Thud"    0.055 0.17 0.6  115
i "Puff"    0     0.16 0.55 520 240 1.2 0.003
i "Puff"    0     0.36 0.25 1800 700 1.3 0.005
i "Scatter" 0     0.45 0.42 "Grain" 110 800 4800 0.009 2

; sound WoodStep01: level=-36.5
i "Knock"   0     0.13 1    245 1500
i "Knock"   0.032 0.08 0.3  330 2200
i "Puff"    0     0.04 0.12 1900 1400 1.2 0.001

; sound WoodStep02: level=-37
i "Knock"   0     0.11 1    292 1900
i "Knock"   0.043 0.08 0.35 228 1500
i "Puff"    0     0.05 0.12 2400 1600 1.2 0.001

; sound WoodJump: level=-33
i "Knock"   0     0.12 0.8  270 1600
i "Knock"   0.022 0.12 0.6  365 2400
i "Puff"    0.01  0.22 0.15 700 2600 0.7 0.05

; sound WoodLightLanding: level=-32.5
i "Knock"   0     0.19 1    205 1600
i "Knock"   0.024 0.13 0.55 262 2000
i "Thud"    0     0.10 0.35 125
i "Puff"    0     0.07 0.14 1700 1100 1.2 0.001

; sound WoodMediumLanding: level=-27.5
i "Knock"   0     0.30 1    152 1900
i "Knock"   0.03  0.20 0.7  214 2300
i "Knock"   0.105 0.10 0.14 340 2600
i "Knock"   0.16  0.08 0.06 352 2600
i "Thud"    0     0.18 0.5  92
i "Puff"    0     0.11 0.2  1500 800 1.3 0.001

; sound SnowStep01: level=-37
i "Crunch"  0     0.15 0.6  1150 190
i "Thud"    0     0.08 0.22 125
i "Puff"    0     0.14 0.06 3800 2600 1 0.01

; sound SnowStep02: level=-36.5
i "Crunch"  0     0.07 0.45 950 230
i "Crunch"  0.05  0.12 0.55 1480 160
i "Thud"    0     0.07 0.22 145
i "Puff"    0.02  0.15 0.06 3000 4200 1 0.02

; sound SnowLightLanding: level=-33
i "Crunch"  0     0.19 0.6  980 240
i "Thud"    0     0.12 0.45 112
i "Puff"    0     0.20 0.09 3200 2000 1.1 0.006

; sound SnowMediumLanding: level=-29
i "Crunch"  0     0.25 0.6  800 270
i "Crunch"  0.04  0.18 0.35 1300 170
i "Thud"    0     0.18 0.75 92
i "Puff"    0     0.32 0.12 2800 1500 1.2 0.006

; sound SnowHeavyLanding: level=-25
i "Crunch"  0     0.33 0.6  620 300
i "Crunch"  0.06  0.28 0.35 1080 170
i "Thud"    0     0.28 1    72
i "Puff"    0     0.18 0.35 480 260 1.2 0.004
i "Puff"    0     0.50 0.14 2500 1100 1.2 0.008
i "Scatter" 0.15  0.40 0.1  "Grain" 40 1800 5000 0.008 1.2

; sound StoneStep01: level=-37
i "Puff"    0     0.035 0.7 1500 1100 0.6 0.0005
i "Knock"   0     0.035 0.5 720 4000
i "Thud"    0     0.05 0.4  180
i "Puff"    0.03  0.07 0.14 3000 2200 0.9 0.002
i "Scatter" 0.005 0.10 0.16 "Grain" 12 2800 7000 0.004 1.3

; sound StoneStep02: level=-37.5
i "Puff"    0     0.03 0.7  1950 1450 0.6 0.0005
i "Knock"   0     0.03 0.5  880 4000
i "Thud"    0     0.05 0.38 205
i "Puff"    0.042 0.05 0.2  1700 2500 0.8 0.002
i "Scatter" 0.01  0.11 0.16 "Grain" 10 2400 6500 0.004 1.1

; sound StoneLightLanding: level=-33
i "Puff"    0     0.05 0.7  1350 950 0.8 0.0005
i "Knock"   0     0.04 0.5  610 4000
i "Puff"    0.022 0.05 0.45 1800 1300 0.7 0.0005
i "Thud"    0     0.08 0.6  145
i "Scatter" 0.01  0.16 0.18 "Grain" 20 2400 7000 0.004 1.5

; sound StoneMediumLanding: level=-29
i "Puff"    0     0.07 0.75 1150 750 0.9 0.0005
i "Knock"   0     0.05 0.5  500 4000
i "Puff"    0.028 0.07 0.5  1600 1100 0.8 0.0005
i "Thud"    0     0.13 0.85 112
i "Puff"    0.01  0.24 0.07 1300 900 1.3 0.01
i "Scatter" 0.01  0.26 0.2  "Grain" 32 1900 6500 0.005 1.6

; sound StoneHeavyLanding: level=-25.5
i "Puff"    0     0.10 0.75 950 520 1.1 0.0005
i "Knock"   0     0.07 0.5  390 4000
i "Puff"    0.04  0.09 0.5  1400 850 0.9 0.0005
i "Thud"    0     0.22 1    84
i "Thud"    0.04  0.12 0.45 130
i "Puff"    0.01  0.40 0.09 1100 650 1.3 0.01
i "Scatter" 0.02  0.45 0.22 "Grain" 48 1400 6000 0.007 1.7

; sound Skid: level=-33
i "Slide"   0     0.30 0.5  2100 950
i "Puff"    0     0.22 0.2  420 260 1 0.01
i "Scatter" 0     0.32 0.35 "Grain" 36 1600 5500 0.005 1.2

; sound ParachuteOpen: level=-23
; The canopy streams out, snaps full of air and settles.
i "Puff"    0     0.10 0.25 2400 1600 1 0.003
i "Flutter" 0     0.45 0.7  1300 16 34
i "Puff"    0.02  0.50 0.25 450 1900 0.9 0.22
i "Puff"    0.26  0.07 0.8  1500 800 1.3 0.002
i "Thud"    0.26  0.36 1    80
i "Puff"    0.26  0.45 0.5  420 180 1.1 0.01
i "Flutter" 0.32  1.10 0.3  750 15 6
