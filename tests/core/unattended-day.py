#!/usr/bin/env python3
"""The pet left alone, worked out apart from the C++ code: a second, plain model of thinking,
walking, the activities, the animation's clamp and spots and the house clock, for checking the
exact numbers DayRunTest pins. The pet starts from the starting save at calendar second
1,700,000,000 at virtual time 0; timers due in the same millisecond go in their list order.
Usage: tests/core/unattended-day.py [HOURS]   (about half a minute per game hour)"""
import sys

NEEDS = ['slip', 'tv', 'komp', 'hongri', 'cleen', 'power', 'pis', 'fun', 'know', 'tier']
HABITS = [n + 'l' for n in NEEDS]
HABITS[3] = 'hongrul'
ZONES = [(95, 8, 120), (95, 290, 330), (95, 175, 215), (215, 370, 385), (215, 5, 144),
         (215, 230, 330), (330, 4, 170), (330, 225, 290), (330, 327, 337), (330, 450, 595)]
NOENTRY = 32767


class Random:
    def __init__(self):
        self.state = 0

    def next(self):
        self.state = (self.state * 22695477 + 1) & 0xFFFFFFFF
        return (self.state >> 16) & 32767

    def seed(self, s):
        self.state = s & 0xFFFFFFFF
        self.next()


class Ring:
    def __init__(self, cap=7):
        self.cap, self.slots = cap, [NOENTRY] * cap
        self.read, self.write, self.size = 0, -1, 0

    def adv(self, p):
        return 0 if p + 1 == self.cap else p + 1

    def enqueue(self, z):
        if self.size == self.cap:
            return 0
        self.write = self.adv(self.write)
        self.slots[self.write] = z
        self.size += 1
        return 1

    def dequeue(self):
        if self.size == 0:
            return NOENTRY
        self.size -= 1
        v = self.slots[self.read]
        self.read = self.adv(self.read)
        return v

    def peek(self):
        if self.size == 0:
            return 0
        v = self.slots[self.read]
        self.read = self.adv(self.read)
        return v

    def count(self, z, bound=7):
        return sum(1 for _ in range(bound + 1) if self.peek() == z)

    def record(self, z):
        self.dequeue()
        self.enqueue(z)


# Timers in their list order: name, interval, running at start.
TIMERS = [('walk', 200, False), ('anime', 300, True), ('Timer1', 100, True), ('generator', 1, True),
          ('time', 30000, True), ('kompa', 1000, False), ('son', 1000, False), ('tel', 1000, False),
          ('eat', 1000, False), ('pispis', 1000, False), ('read', 1000, False), ('run', 1000, False),
          ('swim', 1000, False), ('sadoogorod', 1000, False), ('load', 1, False), ('save', 1, False)]
ACTIVITY = {0: 'kompa', 1: 'run', 2: 'read', 4: 'son', 5: 'tel', 6: 'eat', 7: 'swim', 8: 'pispis',
            9: 'sadoogorod'}


class Day:
    def __init__(self, calendar0=1_700_000_000):
        self.cal0, self.now = calendar0, 0
        self.v = {n: 50 for n in NEEDS}
        self.v['hongri'] = 1
        self.v.update({h: 1 for h in HABITS})
        self.v.update(petX=335, petY=330, pose=0, frame=0, lastActivity=99, targetZone=0,
                      houseCountdown=0, alarmTicks=0, mapIndex=0, mapsOpen=0, mapsTotal=0,
                      thought=0, roll1=0, roll2=0)
        self.rand, self.ring = Random(), Ring()
        self.pic = [519, 42]  # the pet picture's left, top
        self.t = {name: dict(ms=ms, on=on, due=ms) for name, ms, on in TIMERS}
        self.starts = [0] * 10
        self.gameOverAt = None
        # The main window's creation.
        self.v['pose'] = 5
        self.rand.seed(self.cal0)
        self.enable('load')

    def enable(self, n, on=True):
        t = self.t[n]
        if on and not t['on']:
            t['due'] = self.now + t['ms']
        t['on'] = on

    def disable(self, n):
        self.enable(n, False)

    def interval(self, n, ms):
        t = self.t[n]
        if t['ms'] != ms:
            t['ms'], t['due'] = ms, self.now + ms

    def stopOthers(self, own):
        self.disable('generator')
        self.disable('walk')
        for z, n in ACTIVITY.items():
            if z != own:
                self.disable(n)

    def run(self, until):
        while True:
            dues = [t['due'] for t in self.t.values() if t['on']]
            if not dues or min(dues) > until:
                break
            self.now = min(dues)
            while True:
                due = None
                for name, _, _ in TIMERS:
                    t = self.t[name]
                    if t['on'] and t['due'] <= self.now and (due is None or t['due'] < self.t[due]['due']):
                        due = name
                if due is None:
                    break
                self.t[due]['due'] = self.now + self.t[due]['ms']
                self.tick(due)
        self.now = until

    def tick(self, name):
        if name == 'load':
            for n in NEEDS:
                self.v[n] = 50
            for h in HABITS:
                self.v[h] = 1
            self.v.update(mapIndex=1, mapsOpen=1, petY=330, petX=335, houseCountdown=420,
                          mapsTotal=3, lastActivity=0)
            self.disable('load')
        elif name == 'generator':
            self.think()
        elif name == 'walk':
            self.walk()
        elif name == 'anime':
            self.anime()
        elif name == 'time':
            self.clock()
        elif name in ACTIVITY.values():
            self.activity([z for z, n in ACTIVITY.items() if n == name][0])

    # thoughts: need, habit, zone, weighing ('nh' roll1>=need, roll2<=habit; 'hn' swapped; 'h' roll2 only)
    THOUGHTS = {1: ('komp', 'kompl', 0, 'nh'), 2: ('slip', 'slipl', 4, 'nh'), 3: ('tv', 'tvl', 5, 'nh'),
                4: ('hongri', 'hongrul', 6, 'nh'), 5: ('pis', 'pisl', 8, 'nh'), 6: (None, 'knowl', 2, 'h'),
                7: ('cleen', 'cleenl', 7, 'hn'), 8: ('tier', 'tierl', 9, 'hn'), 9: ('power', 'powerl', 1, 'nh')}

    def think(self):
        v = self.v
        self.rand.seed(self.cal0 + self.now // 1000)
        v['thought'] = self.rand.next() % 10
        if v['thought'] == 0:
            return
        need, habit, zone, w = self.THOUGHTS[v['thought']]
        if v['thought'] != 6:
            v['roll1'] = self.rand.next() % 100
        v['roll2'] = self.rand.next() % 100
        h = v[habit]
        if w == 'nh':
            ok = (v['roll1'] >= v[need] and v['roll2'] <= h) or h > 100
        elif w == 'hn':
            ok = (v['roll2'] >= v[need] and v['roll1'] <= h) or h > 100
        else:
            ok = v['roll2'] <= h or h > 100
        if not ok or self.ring.count(zone) > 2:
            return
        self.ring.record(zone)
        v['targetZone'] = zone
        self.enable('walk')
        self.disable('generator')

    def walk(self):
        v = self.v
        T = ZONES[v['targetZone']]
        S = ZONES[3]
        ty, tx1, tx2 = T
        if ty != v['petY'] and v['petX'] > S[2]:
            v['petX'] -= 7
        elif ty != v['petY'] and v['petX'] < S[1]:
            v['petX'] += 7
        elif ty > v['petY']:
            v['petY'] += 7
        elif ty < v['petY']:
            v['petY'] -= 7
        if self.pic[1] > v['petY']:
            v['pose'] = 3
        if self.pic[1] < v['petY']:
            v['pose'] = 4
        if ty - 5 <= v['petY'] <= ty + 5:
            v['petY'] = ty
        if ty == v['petY']:
            if v['petX'] >= tx2:
                v['petX'] -= 7
            elif v['petX'] <= tx1:
                v['petX'] += 7
            else:
                self.arrive(v['targetZone'])
        if self.pic[0] > v['petX']:
            v['pose'] = 2
        elif self.pic[0] < v['petX']:
            v['pose'] = 1
        elif self.pic[1] == v['petY']:
            v['pose'] = 5
        self.pic = [v['petX'], v['petY']]

    def add(self, **kw):
        for k, d in kw.items():
            self.v[k] += d

    def arrive(self, z):
        v = self.v
        y, x1, x2 = ZONES[z]
        self.starts[z] += 1
        if z == 0:
            self.add(komp=5, slip=-1, kompl=1)
            self.enable('kompa')
        elif z == 1:
            self.add(powerl=1)
            self.enable('run')
            v['petX'], v['petY'] = x1 + 2, y - 3
            self.interval('anime', 50)
            self.add(power=5, tier=-5)
        elif z == 2:
            self.add(knowl=1, hongri=-1, fun=1, tier=-2, pis=-1, know=5)
            v['roll1'] = self.rand.next() % 100
            self.enable('read')
            v['petX'] = x1 + 10
        elif z == 4:
            self.add(slipl=1)
            v['petX'], v['petY'] = x1 + 35, y - 25
            self.enable('son')
        elif z == 5:
            self.add(tvl=1)
            v['petX'], v['petY'] = x1, y - 25
            self.add(slip=-1, pis=-1, cleen=-1, tv=5, komp=-1, tier=1, fun=1)
            self.enable('tel')
            self.rand.next()  # the TV effect's random start point (a 1000 ms effect)
        elif z == 6:
            self.add(hongrul=1, hongri=5, fun=-1, pis=-5)
            self.enable('eat')
        elif z == 7:
            self.add(cleenl=1)
            v['petX'], v['petY'] = x1 + 25, y - 48
            self.add(cleen=5, hongri=-1)
            self.enable('swim')
        elif z == 8:
            self.add(pisl=1)
            self.enable('pispis')
            v['petX'], v['petY'] = x2 - 2, y - 35
        elif z == 9:
            self.add(tierl=1, funl=1)
            v['petX'], v['petY'] = x1 + 30, y
            self.add(slip=1, fun=5, tier=1, hongri=-1)
            self.enable('sadoogorod')
        self.disable('walk')
        v['lastActivity'] = v['targetZone']
        v['pose'] = 6
        v['targetZone'] = 10

    def anime(self):
        v = self.v
        for n in NEEDS:
            v[n] = min(v[n], 100)
        for h in HABITS:
            v[h] = min(v[h], 120)
        for n in NEEDS:
            v[n] = max(v[n], 0)
        for h in HABITS:
            v[h] = max(v[h], 0)
        p = v['pose']
        if p in (1, 2, 3, 4, 5, 6, 10):
            if p == 10:
                v['petY'], v['petX'] = ZONES[7][0] - 48, ZONES[7][1] + 25
            v['frame'] = 0 if v['frame'] == 3 else v['frame'] + 1
        elif p == 7:
            v['petX'], v['petY'] = ZONES[4][1] + 35, ZONES[4][0] - 25
        elif p == 8:
            v['petX'], v['petY'] = ZONES[5][1], ZONES[5][0] - 25
        elif p == 9:
            v['petX'], v['petY'] = ZONES[8][2] - 2, ZONES[8][0] - 35
        elif p == 11:
            v['petX'], v['petY'] = ZONES[9][2] - 30, ZONES[9][0]
        self.pic = [v['petX'], v['petY']]

    def clock(self):
        v = self.v
        if all(v[n] > 10 for n in NEEDS):
            v['houseCountdown'] -= 1
            v['alarmTicks'] = 0
        else:
            v['alarmTicks'] += 1
            v['houseCountdown'] += 5
        if v['alarmTicks'] >= 50:
            if self.gameOverAt is None:
                self.gameOverAt = self.now
            self.stopOthers(None)
            self.disable('anime')
        if v['houseCountdown'] <= 0 and v['mapsOpen'] <= v['mapsTotal']:
            v['mapsOpen'] += 1
            v['mapIndex'] += 1
            v['houseCountdown'] = 420
            v['petX'], v['petY'] = ZONES[9][1], ZONES[9][0]
        for n in NEEDS:
            v[n] -= 2

    # activity: pose, spot fn, need changes, roll habit, end kind, end need, end at, lifted
    def activity(self, z):
        v = self.v
        y, x1, x2 = ZONES[z]
        self.stopOthers(z)
        v['lastActivity'] = z
        if z == 0:
            v['pose'] = 6; v['petX'], v['petY'] = x1 + 42, y
            self.add(komp=5, fun=5, slip=-1, tier=2)
            habit, need, at = 'kompl', 'komp', 100
        elif z == 4:
            v['pose'] = 7; v['petX'], v['petY'] = x1 + 35, y - 25
            self.add(slip=2, tier=5, pis=-1, cleen=-1, tv=-1, komp=-1, fun=-1)
            habit, need, at = None, 'slip', 99
        elif z == 5:
            v['pose'] = 8; v['petX'], v['petY'] = x1, y - 25
            self.add(slip=-1, pis=-1, cleen=-1, tv=5, komp=-1, tier=2, fun=5)
            habit, need, at = 'tvl', 'tv', 100
        elif z == 6:
            v['pose'] = 6; v['petY'] = y
            self.add(hongri=5, fun=-1, pis=-5)
            habit, need, at = 'hongrul', 'hongri', 100
        elif z == 8:
            v['pose'] = 9; v['petX'], v['petY'] = x2 - 2, y - 35
            self.add(pis=10, cleen=-5)
            habit, need, at = None, 'pis', 100
        elif z == 2:
            v['pose'] = 6; v['petY'] = y
            self.add(hongri=-1, fun=1, tier=-2, pis=-1, know=5)
            habit, need, at = 'knowl', 'know', 100
        elif z == 1:
            v['pose'] = 2; v['petX'], v['petY'] = x1 + 5, y - 5
            self.interval('anime', 50)
            self.add(power=5, tier=-5)
            habit, need, at = 'powerl', 'power', 100
        elif z == 7:
            v['pose'] = 10; v['petX'], v['petY'] = x1 + 25, y - 48
            self.add(cleen=5, hongri=-1, tier=2, fun=1)
            habit, need, at = None, 'cleen', 100
        elif z == 9:
            v['pose'] = 11; v['petX'], v['petY'] = x1 + 30, y
            self.add(slip=1, fun=5, tier=5, hongri=-1)
            habit, need, at = 'tierl', 'tier', 100
        if habit:
            v['roll1'] = self.rand.next() % 100
            if v[habit] < 10:
                v['roll1'] = 0
        if z == 5:
            ends = v['tv'] >= 100 or v['roll1'] >= v['tv']
        else:
            ends = v[need] >= at or (habit is not None and v['roll1'] > v[habit])
        if not ends:
            return
        if z == 8:
            v['pis'] = 100
        self.disable(ACTIVITY[z])
        self.enable('generator')
        v['pose'] = 5
        if z in (4, 5, 8, 1, 7):
            v['petY'] = y
        if z == 1:
            self.interval('anime', 300)
        if z == 5:
            self.enable('anime')


if __name__ == '__main__':
    hours = float(sys.argv[1]) if len(sys.argv) > 1 else 1
    day = Day()
    day.run(int(hours * 3600 * 1000))
    v = day.v
    print('needs ', [v[n] for n in NEEDS])
    print('habits', [v[h] for h in HABITS])
    print('pet', v['petX'], v['petY'], 'pose', v['pose'], 'last', v['lastActivity'],
          'countdown', v['houseCountdown'], 'alarm', v['alarmTicks'], 'roll1', v['roll1'],
          'maps', v['mapsOpen'], v['mapIndex'])
    print('starts', day.starts, 'game over at', day.gameOverAt)
