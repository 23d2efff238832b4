; sound CrumblingPlatform: level=-26
; It cracks, grinds for the second that it holds, then lets go.
i "Puff"    0     0.07 0.8  1500 700 1.3 0.0005
i "Thud"    0     0.16 0.6  105
i "Rumble"  0     1.50 0.45 260 0.12
i "Scatter" 0     1.50 0.75 "Grain" 190 450 3600 0.018 1.1
i "Knock"   0.21  0.05 0.5  540 3500
i "Knock"   0.47  0.05 0.45 410 3500
i "Knock"   0.74  0.06 0.5  620 3500
i "Thud"    0.98  0.25 0.55 85
i "Puff"    0.98  0.12 0.4  900 450 1.3 0.002
i "Scatter" 0.98  0.75 0.5  "Grain" 70 500 4200 0.016 1.7
i "Puff"    0.3   1.50 0.06 3400 2200 1 0.6

; sound TinyCrumblingPlatform: level=-29
i "Puff"    0     0.04 0.8  2300 1300 1.2 0.0005
i "Knock"   0     0.05 0.5  760 4500
i "Rumble"  0     0.30 0.25 340 0.02
i "Thud"    0.1   0.10 0.35 150
i "Scatter" 0     0.55 0.6  "Grain" 60 900 5200 0.012 1.6

; sound MushroomBounce: level=-26
i "Thud"    0     0.10 0.7  115
i "Puff"    0     0.05 0.2  900 500 1 0.002
i "Boing"   0     0.70 1    150 350 15

; sound Pulley: level=-31
i "Knock"   0     0.09 0.5  260 1500
i "Creak"   0     0.55 0.6  390 24 78 40
i "Creak"   0.42  0.55 0.35 560 60 170 48
i "Puff"    0     0.95 0.03 1500 1100 1 0.3

; sound WindMill: level=-30
; The axle groans and the blades sweep by.
i "Knock"   0     0.16 0.6  150 900
i "Creak"   0     0.85 0.6  215 16 52 26
i "Creak"   0.75  0.60 0.3  300 70 125 34
i "Puff"    0.05  0.90 0.16 300 700 0.8 0.35
i "Puff"    0.65  1.00 0.12 650 280 0.8 0.35

; sound WoodImpact: level=-29
i "Knock"   0     0.24 1    182 3200
i "Knock"   0     0.12 0.55 437 3200
i "Puff"    0     0.03 0.25 1600 1200 1.2 0.0005
i "Knock"   0.085 0.15 0.28 196 2200

; sound SnailImpact: level=-32
; A small hollow shell on a soft foot.
i "Knock"   0     0.07 1    830 5000
i "Bubble"  0     0.07 0.35 410
i "Thud"    0     0.05 0.25 190
i "Knock"   0.06  0.05 0.3  960 4000

; sound BeehiveImpact: level=-28
; A papery, hollow bump.
i "Knock"   0     0.15 1    168 700
i "Puff"    0     0.14 0.4  470 380 0.3 0.002
i "Scatter" 0     0.30 0.25 "Grain" 40 1100 4200 0.008 1.7
i "Creak"   0.12  0.30 0.06 620 35 70 30

; sound LeafImpact: level=-38
i "Grain"   0     0.01 0.4  3200
i "Scatter" 0     0.26 0.7  "Grain" 60 2000 8000 0.005 1.3
i "Puff"    0     0.24 0.14 3800 2600 1 0.03

; sound IcicleBreak: level=-28
i "Puff"    0     0.025 0.9 4200 2600 1.2 0.0003
i "Knock"   0     0.04 0.5  1150 7000
i "Shard"   0     0.40 0.35 2350
i "Shard"   0.035 0.32 0.25 3170
i "Scatter" 0.02  0.70 0.25 "Shard" 20 2400 6200 0.16 1.7
i "Scatter" 0     0.20 0.35 "Grain" 24 3000 8000 0.004 1.6

; sound CheckPoint: level=-24
; Only A, D and E, which belong to the key of every season.
i "Puff"    0     0.35 0.07 900 3200 0.9 0.08
i "Chime"   0     1.2  0.6  9.02
i "Chime"   0.09  1.2  0.6  9.09
i "Chime"   0.18  1.4  0.6  10.04
i "Chime"   0.36  1.9  0.7  10.02
i "Chime"   0.36  1.9  0.35 9.02

; sound BobbersPickUp: level=-23
; Two little springs, then the first notes of the theme.
i "Boing"   0     0.40 0.6  280 590 19
i "Boing"   0.11  0.40 0.5  360 880 22
i "Chime"   0.20  1.0  0.4  9.06
i "Chime"   0.30  1.0  0.4  9.09
i "Chime"   0.40  1.3  0.45 10.04
i "Chime"   0.62  1.9  0.5  10.02
i "Chime"   0.62  1.9  0.25 9.06
i "Scatter" 0.40  1.1  0.06 "Shard" 22 3500 7000 0.2 1.2
