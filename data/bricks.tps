112
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/red1 bricks/debris_red  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/yellow1 bricks/debris_yellow  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/green1 bricks/debris_green  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/blue1 bricks/debris_blue  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/purple1 bricks/debris_purple  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/red2 bricks/debris_red  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/yellow2 bricks/debris_yellow  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/green2 bricks/debris_green  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/blue2 bricks/debris_blue  0 0 0 0
0 0 100 1 1 4  0 0 40 0 40 20 0 20  bricks/jar bricks/debris_glass  0 0 0 0
0 1 10 1 0 4  0 0 40 0 40 20 0 20  bricks/relay bricks/debris_none  0 0 0 0
0 1 10 1 0 4  0 0 20 0 20 20 0 20  bricks/relayhalf bricks/debris_none  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/purple2 bricks/debris_purple  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/red3 bricks/debris_red  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/blue3 bricks/debris_blue  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/green3 bricks/debris_green  0 0 0 0
0 0 40 4 1 4  0 0 40 0 40 20 0 20  bricks/red4 bricks/debris_red  0 0 0 0
0 0 40 4 1 4  0 0 40 0 40 20 0 20  bricks/blue4 bricks/debris_blue  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/yellow3 bricks/debris_yellow  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/purple3 bricks/debris_purple  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/redhalf1 bricks/debris_red  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/yellowhalf1 bricks/debris_yellow  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/greenhalf1 bricks/debris_green  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/bluehalf1 bricks/debris_blue  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 40 0 40  bricks/redsquare2 bricks/debris_red  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 40 0 40  bricks/yellowsquare2 bricks/debris_yellow  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 40 0 40  bricks/greensquare2 bricks/debris_green  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 40 0 40  bricks/bluesquare2 bricks/debris_blue  0 0 0 0
0 0 10 1 1 3  20 0 40 40 0 40  bricks/redtri1 bricks/debris_red  0 0 0 0
0 0 10 1 1 3  0 0 40 0 20 40  bricks/bluetridown1 bricks/debris_blue  0 0 0 0
0 0 10 1 1 3  0 0 40 40 0 40  bricks/greenwedgel1 bricks/debris_green  0 0 0 0
0 0 10 1 1 3  40 0 40 40 0 40  bricks/yellowwedger1 bricks/debris_yellow  0 0 0 0
0 0 10 1 1 4  20 0 40 20 20 40 0 20  bricks/reddiamond1 bricks/debris_red  0 0 0 0
0 0 10 1 1 4  20 0 40 20 20 40 0 20  bricks/yellowdiamond1 bricks/debris_yellow  0 0 0 0
0 0 10 1 1 4  20 0 40 20 20 40 0 20  bricks/greendiamond1 bricks/debris_green  0 0 0 0
0 0 10 1 1 4  20 0 40 20 20 40 0 20  bricks/purplediamond1 bricks/debris_purple  0 0 0 0
0 0 20 2 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/redhex2 bricks/debris_red  0 0 0 0
0 0 20 2 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/bluehex2 bricks/debris_blue  0 0 0 0
0 0 20 2 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/greenhex2 bricks/debris_green  0 0 0 0
0 0 20 2 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/purplehex2 bricks/debris_purple  0 0 0 0
6 32 0 2 1 4  0 0 40 0 40 20 0 20  bricks/unlock bricks/debris_ice  0 0 0 0
7 32 0 2 1 4  0 0 40 0 40 20 0 20  bricks/mover bricks/debris_ice  0 0 0 0
0 64 0 2 1 4  0 0 40 0 40 20 0 20  bricks/signal bricks/debris_ice  0 0 0 0
7 4 0 2 1 4  0 0 20 0 20 20 0 20  bricks/lever bricks/debris_ice  0 0 0 0
6 4 0 2 1 4  0 0 40 0 40 40 0 40  bricks/leverbig bricks/debris_ice  0 0 0 0
0 8 10 1 1 4  0 0 20 0 20 20 0 20  bricks/crystal bricks/debris_ice  0 0 0 0
1 0 100 2 1 4  0 0 40 0 40 40 0 40  bricks/chest bricks/debris_wood  0 0 0 0
2 0 100 1 1 4  0 0 40 0 40 20 0 20  bricks/chestsmall bricks/debris_wood  0 0 0 0
0 0 100 2 1 4  0 0 40 0 40 40 0 40  bricks/troll bricks/debris_troll  0 0 0 0
0 0 100 1 1 4  0 0 40 0 40 20 0 20  bricks/goblin bricks/debris_goblin  0 0 0 0
0 4 0 1 1 4  0 0 40 0 40 20 0 20  bricks/stone bricks/debris_stone  0 0 0 0
11 0 300 1 1 4  20 0 40 20 20 40 0 20  bricks/keyjewel bricks/debris_jewel  0 0 0 0
4 0 200 2 1 4  0 0 40 0 40 40 0 40  bricks/devil bricks/debris_devil  0 0 0 0
4 0 100 1 1 4  0 0 40 0 40 20 0 20  bricks/devilsmall bricks/debris_devil  0 0 0 0
3 0 200 3 1 4  0 0 40 0 40 40 0 40  bricks/witchhome bricks/debris_witch  0 0 0 0
8 0 200 3 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/witchhut bricks/debris_witch  0 0 0 0
9 0 100 1 1 4  0 0 20 0 20 20 0 20  bricks/chesthalf bricks/debris_wood  0 0 0 0
10 0 200 2 1 4  0 0 80 0 80 20 0 20  bricks/chestlong bricks/debris_wood  0 0 0 0
0 0 500 1 1 4  0 0 40 0 40 20 0 20  bricks/goldbar bricks/debris_gold  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/rock2 bricks/debris_stone  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 20 0 20  bricks/rock3 bricks/debris_stone  0 0 0 0
0 0 40 4 1 4  0 0 40 0 40 20 0 20  bricks/rock4 bricks/debris_stone  0 0 0 0
0 0 20 2 1 4  0 0 20 0 20 20 0 20  bricks/rockhalf2 bricks/debris_stone  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 40 0 40  bricks/rocksquare3 bricks/debris_stone  0 0 0 0
0 0 20 2 1 3  20 0 40 40 0 40  bricks/rocktri2 bricks/debris_stone  0 0 0 0
0 0 20 2 1 4  20 0 40 20 20 40 0 20  bricks/rockdiamond2 bricks/debris_stone  0 0 0 0
0 0 30 3 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/rockhex3 bricks/debris_stone  0 0 0 0
0 4 0 1 1 4  0 0 20 0 20 20 0 20  bricks/stonehalf1 bricks/debris_stone  0 0 0 0
0 4 0 1 1 4  0 0 40 0 40 40 0 40  bricks/stonesquare1 bricks/debris_stone  0 0 0 0
0 6 0 1 1 4  0 0 40 0 40 20 0 20  bricks/granite bricks/debris_stone  0 0 0 0
0 256 200 2 1 4  0 0 40 0 40 40 0 40  bricks/runestone bricks/debris_witch  0 0 0 0
0 4 0 1 1 3  20 0 40 40 0 40  bricks/stonetri1 bricks/debris_stone  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/wood1 bricks/debris_wood  0 0 0 0
0 0 20 2 1 4  0 0 40 0 40 20 0 20  bricks/wood2 bricks/debris_wood  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/woodhalf1 bricks/debris_wood  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/moss bricks/debris_leaf  0 0 0 0
0 128 10 1 1 4  0 0 20 0 20 20 0 20  bricks/icehalf bricks/debris_ice  0 0 0 0
0 128 20 2 1 4  0 0 40 0 40 20 0 20  bricks/ice2 bricks/debris_ice  0 0 0 0
0 64 0 1 1 4  0 0 20 0 20 20 0 20  bricks/runehalf bricks/debris_ice  0 0 0 0
0 256 10 1 1 4  0 0 40 0 40 20 0 20  bricks/redglide bricks/debris_red  0 0 0 0
0 256 20 2 1 4  0 0 40 0 40 20 0 20  bricks/blueglide bricks/debris_blue  0 0 0 0
0 256 10 1 1 4  20 0 40 20 20 40 0 20  bricks/iceglide bricks/debris_ice  0 0 0 0
0 256 10 1 1 4  0 0 20 0 20 20 0 20  bricks/greenglide bricks/debris_green  0 0 0 0
0 0 100 1 1 4  0 0 40 0 40 20 0 20  bricks/score100 bricks/debris_gold  0 0 0 0
0 0 200 1 1 4  0 0 40 0 40 40 0 40  bricks/score200 bricks/debris_gold  0 0 0 0
0 0 300 1 1 4  20 0 40 20 20 40 0 20  bricks/score300 bricks/debris_gold  0 0 0 0
0 4 0 1 1 4  0 0 40 0 40 20 0 20  bricks/icegate bricks/debris_ice  0 0 0 0
0 4 0 1 1 4  0 0 20 0 20 20 0 20  bricks/icegatehalf bricks/debris_ice  0 0 0 0
0 64 0 1 1 4  0 0 40 0 40 40 0 40  bricks/runebig bricks/debris_ice  0 0 0 0
0 4 0 1 1 4  0 0 40 0 40 40 0 40  bricks/icegatebig bricks/debris_ice  0 0 0 0
0 0 30 3 1 4  0 0 40 0 40 40 0 40  bricks/yellowsquare3 bricks/debris_yellow  0 0 0 0
0 0 20 2 1 4  20 0 40 20 20 40 0 20  bricks/purplediamond2 bricks/debris_purple  0 0 0 0
0 0 40 4 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/redhex4 bricks/debris_red  0 0 0 0
0 0 20 2 1 3  20 0 40 40 0 40  bricks/bluetri2 bricks/debris_blue  0 0 0 0
0 8 10 1 1 4  20 0 40 20 20 40 0 20  bricks/crystaldiamond bricks/debris_ice  0 0 0 0
0 8 10 1 1 4  0 0 40 0 40 20 0 20  bricks/crystalrect bricks/debris_ice  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/glasshalf bricks/debris_glass  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/leaf1 bricks/debris_leaf  0 0 0 0
0 0 10 1 1 4  0 0 20 0 20 20 0 20  bricks/leafhalf1 bricks/debris_leaf  0 0 0 0
0 0 10 1 1 4  20 0 40 20 20 40 0 20  bricks/leafdiamond1 bricks/debris_leaf  0 0 0 0
0 0 20 2 1 6  10 0 30 0 40 18 30 36 10 36 0 18  bricks/leafhex2 bricks/debris_leaf  0 0 0 0
6 32 0 2 1 4  0 0 20 0 20 20 0 20  bricks/unlockhalf bricks/debris_ice  0 0 0 0
7 32 0 2 1 4  0 0 20 0 20 20 0 20  bricks/moverhalf bricks/debris_ice  0 0 0 0
0 0 10 1 1 4  0 0 40 0 40 20 0 20  bricks/rock1 bricks/debris_stone  0 0 0 0
0 4 0 1 1 4  0 0 80 0 80 20 0 20  bricks/stonelong1 bricks/debris_stone  0 0 0 0
0 0 0 1 1 4  0 0 24 0 24 24 0 24  bricks/bonus0 bricks/debris_jewel  0 0 0 0
0 0 0 1 1 4  0 0 24 0 24 24 0 24  bricks/bonus1 bricks/debris_jewel  0 0 0 0
0 0 0 1 1 4  0 0 24 0 24 24 0 24  bricks/bonus2 bricks/debris_jewel  0 0 0 0
3 0 200 2 1 4  20 0 40 20 20 40 0 20  bricks/witchstone bricks/debris_witch  0 0 0 0
4 0 100 1 1 4  20 0 40 20 20 40 0 20  bricks/devildiamond bricks/debris_devil  0 0 0 0
0 0 200 3 1 4  0 0 40 0 40 20 0 20  bricks/trollbig bricks/debris_troll  0 0 0 0
0 0 200 2 1 4  0 0 40 0 40 40 0 40  bricks/goblinbig bricks/debris_goblin  0 0 0 0
