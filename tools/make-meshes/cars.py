"""The roster's eight cars: each one's shape, colours, wheels and handling, in roster (id) order.

Ids 0, 1 and 2 keep the vehicles saved games already know (Starter, Pickup, Rally). Lengths in metres;
the car's nose points to +z. `top` is the side outline above the wheels, from the nose round to the
tail; the generator closes it underneath with the wheel arches cut in.
"""

GLASS = [0.09, 0.12, 0.16, 1]
TRIM = [0.12, 0.12, 0.13, 1]
HEAD = [1.0, 0.96, 0.82, 1]
TAIL = [0.86, 0.06, 0.05, 1]
HUB = [0.72, 0.74, 0.78, 1]
TYRE = [0.08, 0.08, 0.09, 1]


def four(front, rear, half_track, radius):
    return [(-half_track, radius, front, True, False), (half_track, radius, front, True, False),
            (-half_track, radius, rear, False, True), (half_track, radius, rear, False, True)]


CARS = [
    dict(id=0, name="Starter", kind="a red hatchback: short nose, tall rounded cabin, cut-off tail",
         paint=[0.86, 0.13, 0.11, 1], length=4.0, width=1.8, bottom=0.28, radius=0.35, tyre=0.26,
         wheels=four(1.3, -1.3, 0.8, 0.35),
         top=[(2.0, 0.62), (2.0, 0.78), (1.85, 0.92), (1.2, 1.0), (0.55, 1.04), (-1.8, 1.06), (-2.0, 1.0),
              (-2.0, 0.62)],
         cabin=dict(bottom=(-1.85, 0.55), top=(-1.7, 0.05), low=1.0, high=1.55, half=(0.84, 0.7)),
         lights=0.86, bumpers=0.5, price=("Price", 0), view=dict(distance=9, height=3.5),
         handling={}),
    dict(id=1, name="Pickup", kind="a blue pickup: long bonnet, upright cab, open bed",
         paint=[0.16, 0.39, 0.78, 1], length=5.0, width=2.0, bottom=0.42, radius=0.42, tyre=0.34,
         wheels=four(1.6, -1.5, 0.9, 0.42),
         top=[(2.5, 0.75), (2.5, 1.0), (2.35, 1.16), (1.3, 1.22), (-2.4, 1.24), (-2.5, 1.18), (-2.5, 0.75)],
         cabin=dict(bottom=(-0.35, 1.25), top=(-0.3, 0.85), low=1.2, high=1.95, half=(0.94, 0.86)),
         bed=(-2.38, -0.45), lights=1.04, bumpers=0.62, price=("Price", 2500),
         view=dict(distance=9.5, height=4),
         handling=dict(mass=1700, centerOfMass=[0, 0.55, 0], wheelWidth=0.34,
                       suspensionStiffness=40000, suspensionDamping=4200, suspensionRestLength=0.35,
                       engineForce=[(0, 10500), (15, 8500), (30, 5000), (40, 1500)], topSpeed=42,
                       brakeForce=16000, maxSteerAngle=32)),
    dict(id=2, name="Rally", kind="a yellow rally coupe: low, wedge nose, fastback, roof scoop and wing",
         paint=[0.98, 0.76, 0.13, 1], length=4.1, width=1.82, bottom=0.26, radius=0.34, tyre=0.28,
         wheels=four(1.32, -1.25, 0.8, 0.34),
         top=[(2.05, 0.55), (2.05, 0.7), (1.8, 0.84), (0.6, 0.94), (-1.6, 0.98), (-2.05, 0.92), (-2.05, 0.58)],
         cabin=dict(bottom=(-1.45, 0.62), top=(-0.9, -0.05), low=0.92, high=1.34, half=(0.82, 0.66)),
         wing=dict(z=-1.82, y=1.2, span=1.7), stripe=[0.12, 0.12, 0.13, 1], lights=0.78, bumpers=0.45,
         price=("Stars", 6), view=dict(distance=8.5, height=3.2),
         handling=dict(mass=1000, centerOfMass=[0, 0.4, 0], wheelRadius=0.34, grip=1.8,
                       engineForce=[(0, 6500), (20, 6000), (40, 4000), (55, 1500)], topSpeed=60,
                       maxSteerAngle=36)),
    dict(id=3, name="Ranger", kind="a green off-roader: tall and boxy, big tyres, roof rack",
         paint=[0.24, 0.5, 0.3, 1], length=4.5, width=2.0, bottom=0.55, radius=0.46, tyre=0.36,
         wheels=four(1.45, -1.4, 0.88, 0.46),
         top=[(2.25, 0.75), (2.25, 1.12), (2.1, 1.26), (1.2, 1.32), (-2.15, 1.34), (-2.25, 1.26), (-2.25, 0.75)],
         cabin=dict(bottom=(-2.15, 0.9), top=(-2.1, 0.45), low=1.3, high=2.05, half=(0.95, 0.9)),
         rack=True, lights=1.15, bumpers=0.7, price=("Price", 12000), view=dict(distance=10, height=4.2),
         handling=dict(mass=1900, centerOfMass=[0, 0.6, 0], wheelWidth=0.36,
                       suspensionStiffness=32000, suspensionDamping=3600, suspensionRestLength=0.42,
                       suspensionTravel=0.35, grip=1.7, rollInfluence=0.25,
                       engineForce=[(0, 11500), (12, 9500), (25, 6000), (38, 1500)], topSpeed=44,
                       brakeForce=17000, maxSteerAngle=34)),
    dict(id=4, name="Coupe", kind="a silver sports coupe: long low bonnet, short tail, slim glasshouse",
         paint=[0.78, 0.8, 0.84, 1], length=4.3, width=1.86, bottom=0.22, radius=0.34, tyre=0.3,
         wheels=four(1.42, -1.32, 0.82, 0.34),
         top=[(2.15, 0.5), (2.15, 0.66), (1.9, 0.84), (0.5, 0.92), (-1.7, 0.95), (-2.15, 0.88), (-2.15, 0.52)],
         cabin=dict(bottom=(-1.4, 0.55), top=(-1.0, -0.25), low=0.85, high=1.25, half=(0.84, 0.66)),
         lights=0.72, bumpers=0.4, price=("Price", 60000), view=dict(distance=8.5, height=3.2),
         handling=dict(mass=1150, centerOfMass=[0, 0.35, 0], wheelRadius=0.34, grip=1.65,
                       suspensionStiffness=38000, suspensionDamping=3600,
                       engineForce=[(0, 8500), (25, 7500), (50, 4500), (65, 1500)], topSpeed=68,
                       maxSteerAngle=33, highSpeedSteerFactor=0.25, dragCoefficient=0.33)),
    dict(id=5, name="Hauler", kind="an orange heavy truck: flat-fronted cab, box body, six wheels",
         paint=[0.95, 0.47, 0.12, 1], length=7.4, width=2.4, bottom=0.7, radius=0.55, tyre=0.42,
         wheels=[(-1.08, 0.55, 2.5, True, False), (1.08, 0.55, 2.5, True, False),
                 (-1.08, 0.55, -1.35, False, True), (1.08, 0.55, -1.35, False, True),
                 (-1.08, 0.55, -2.8, False, True), (1.08, 0.55, -2.8, False, True)],
         top=[(3.7, 0.8), (3.7, 2.7), (3.55, 2.9), (1.7, 2.9), (1.6, 1.35), (-3.7, 1.35), (-3.7, 0.8)],
         truck=dict(window=(1.8, 2.62), cargo=(-3.62, 1.5, 1.35, 3.35)), lights=1.15, bumpers=0.8,
         price=("Stars", 30), view=dict(distance=17, height=7.5, lookAtOffset=[0, 1.8, 0]),
         handling=dict(mass=5200, centerOfMass=[0, 0.7, 0.4], wheelWidth=0.42,
                       suspensionStiffness=110000, suspensionDamping=11000, suspensionRestLength=0.4,
                       maxSuspensionForce=220000, grip=1.6, rollInfluence=0.2,
                       engineForce=[(0, 30000), (10, 26000), (20, 16000), (30, 4000)], topSpeed=33,
                       brakeForce=52000, handbrakeForce=30000, maxSteerAngle=30, dragCoefficient=1.2)),
    dict(id=6, name="Muscle", kind="a purple muscle car: long flat bonnet, bulging hood scoop, ducktail",
         paint=[0.42, 0.16, 0.62, 1], length=4.8, width=1.95, bottom=0.26, radius=0.37, tyre=0.34,
         wheels=four(1.58, -1.5, 0.86, 0.37),
         top=[(2.4, 0.56), (2.4, 0.8), (2.2, 0.9), (0.6, 0.96), (-1.9, 0.98), (-2.3, 1.02), (-2.4, 0.94),
              (-2.4, 0.56)],
         cabin=dict(bottom=(-1.5, 0.45), top=(-1.15, -0.05), low=0.92, high=1.36, half=(0.88, 0.74)),
         scoop=True, stripe=[0.08, 0.08, 0.09, 1], lights=0.8, bumpers=0.45, price=("Price", 250000),
         view=dict(distance=9, height=3.4),
         handling=dict(mass=1550, centerOfMass=[0, 0.4, 0], wheelRadius=0.37, wheelWidth=0.34, grip=1.4,
                       engineForce=[(0, 13000), (20, 11000), (45, 6000), (62, 1500)], topSpeed=64,
                       brakeForce=14000, maxSteerAngle=34, rollInfluence=0.35)),
    dict(id=7, name="Racer", kind="a teal open racer: very low, needle nose, side pods, big rear wing",
         paint=[0.05, 0.64, 0.66, 1], length=4.2, width=1.9, bottom=0.16, radius=0.33, tyre=0.34,
         wheels=four(1.45, -1.35, 0.82, 0.33),
         top=[(2.1, 0.3), (2.1, 0.46), (1.8, 0.86), (1.1, 0.88), (0.3, 0.82), (-0.2, 0.92), (-1.5, 0.9),
              (-2.1, 0.8), (-2.1, 0.34)],
         cabin=dict(bottom=(-0.35, 0.55), top=(-0.3, 0.15), low=0.8, high=1.08, half=(0.5, 0.4)),
         wing=dict(z=-1.9, y=1.15, span=1.8), stripe=[0.96, 0.96, 0.97, 1], lights=0.5, bumpers=0.24,
         price=("Stars", 45), view=dict(distance=8, height=3),
         handling=dict(mass=850, centerOfMass=[0, 0.28, 0], wheelRadius=0.33, wheelWidth=0.34, grip=2.0,
                       suspensionStiffness=36000, suspensionDamping=3400, suspensionRestLength=0.26,
                       engineForce=[(0, 8500), (30, 7500), (55, 4500), (72, 1500)], topSpeed=75,
                       maxSteerAngle=32, highSpeedSteerFactor=0.22, steerReductionSpeed=34,
                       dragCoefficient=0.3)),
]
