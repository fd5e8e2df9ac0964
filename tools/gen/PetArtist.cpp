/*
 * Paints every picture of the pet from ellipses and curves. draw makes a transparent image and
 * scales the painter, and paint looks up the picture's row in the painters table, which calls a
 * pose function, often with a frame number. Standing and walking poses fill a small parameter
 * struct for front, side or back; the others draw themselves. Within a pose the order of calls is
 * the layering, from the farthest part to the nearest. Pen and brush stay set from one helper to
 * the next, so a step that needs its own must set it first.
 */
#include "PetArtist.h"

#include <QPainterPath>
#include <QTransform>

#include <array>
#include <cmath>
#include <string_view>

const QColor PetArtist::outline(62, 36, 56);
const QColor PetArtist::body(246, 162, 84);
const QColor PetArtist::bodyShade(218, 118, 62);
const QColor PetArtist::belly(255, 230, 186);

namespace media = zibbo::media;
using media::Pet;

namespace {

const QColor earInner(255, 168, 170);
const QColor cheek(255, 128, 140);
const QColor eyeDark(52, 30, 50);
const QColor shine(255, 255, 255);
const QColor blanket(96, 146, 222);
const QColor blanketLight(170, 205, 250);
const QColor sheet(248, 246, 236);
const QColor sleepZ(120, 150, 230);
const QColor foam(250, 252, 255);
const QColor foamShade(196, 222, 246);
const QColor water(110, 190, 240);
const QColor duck(255, 214, 40);
const QColor duckBeak(255, 130, 30);
const QColor popcorn(255, 248, 214);
const QColor popcornBox(226, 52, 52);

constexpr double outlineWidth = 1.5;  // pixels; thick enough to survive the 1-bit see-through edge

// Round joins keep the sharp ear tips from growing long spikes.
QPen outlinePen(double w = outlineWidth) {
    QPen pen(PetArtist::outline, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The pen runs along the middle of the path, so the outline reaches half its width, 0.75, beyond
// the shape. Pen and brush stay set: a plain fill afterwards needs Qt::NoPen again.
void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.setPen(outlinePen());
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// The round body with light from the upper left: shade colour below, body colour on top,
// shifted up-left so a crescent of shade stays on the lower right.
void shadedBody(QPainter& p, const QPainterPath& shape, double shift = 2.2) {
    // No outline here: callers paint the belly on top first and then call outlineOnly, so the line
    // covers the edges of both fills.
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::bodyShade);
    p.drawPath(shape);
    p.save();
    // The clip keeps the shifted copy inside the body; with the default shift it moves 2.2 left
    // and 1.98 up. The restore below removes the clip, which would otherwise cut off everything
    // drawn later.
    p.setClipPath(shape);
    p.setBrush(PetArtist::body);
    p.drawPath(QTransform::fromTranslate(-shift, -shift * 0.9).map(shape));
    p.restore();
}

void outlineOnly(QPainter& p, const QPainterPath& shape) {
    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// base1 is the left end of the base and base2 the right: the control points move 1 unit left and
// right of the straight sides, so swapped ends would make the ear cave in. The closing line along
// the base gets an outline too, which a body drawn afterwards covers.
void ear(QPainter& p, QPointF base1, QPointF tip, QPointF base2, bool inner = true) {
    QPainterPath path;
    path.moveTo(base1);
    path.quadTo(QPointF((base1.x() + tip.x()) / 2 - 1, (base1.y() + tip.y()) / 2), tip);
    path.quadTo(QPointF((base2.x() + tip.x()) / 2 + 1, (base2.y() + tip.y()) / 2), base2);
    path.closeSubpath();
    fillOutlined(p, path, PetArtist::body);
    if (!inner) return;
    QPainterPath in;
    const QPointF c = (base1 + base2) / 2;
    // The pink part is a smaller triangle measured from the middle of the base. For an ear 8 wide
    // and 10 high its base is 4 wide and sits 1.2 up, and its tip reaches 7.2, which leaves a rim
    // of body colour all round.
    const QPointF b1 = c + (base1 - c) * 0.5 + (tip - c) * 0.12;
    const QPointF b2 = c + (base2 - c) * 0.5 + (tip - c) * 0.12;
    const QPointF t = c + (tip - c) * 0.72;
    in.moveTo(b1);
    in.lineTo(t);
    in.lineTo(b2);
    in.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(earInner);
    p.drawPath(in);
}

// look moves only the two highlights, not the eye itself, which is enough to turn the gaze
// sideways.
void openEye(QPainter& p, double cx, double cy, double rx = 3.1, double ry = 4.1, double look = 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(eyeDark);
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    p.setBrush(shine);
    p.drawEllipse(QPointF(cx - 1.0 + look, cy - 1.5), 1.35, 1.45);
    p.drawEllipse(QPointF(cx + 1.1 + look, cy + 1.6), 0.6, 0.6);
}

// A closed eye: an arc bulging down (sleepy) or up (happy).
void closedEye(QPainter& p, double cx, double cy, bool happy = false) {
    QPainterPath arc;
    arc.moveTo(cx - 2.8, cy);
    // y grows downwards, so a negative offset bends the arc up. The curve goes half as far as its
    // control point: 1.6 up when happy, 1.3 down when sleepy.
    arc.quadTo(QPointF(cx, cy + (happy ? -3.2 : 2.6)), QPointF(cx + 2.8, cy));
    p.setPen(outlinePen(1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
}

void cheekAt(QPainter& p, double cx, double cy) {
    p.setPen(Qt::NoPen);
    p.setBrush(cheek);
    p.drawEllipse(QPointF(cx, cy), 2.2, 1.3);
}

// Two small arcs that meet at (cx, cy), so the mouth has a peak in the middle and a dip on each
// side.
void smile(QPainter& p, double cx, double cy, double w = 2.2) {
    QPainterPath m;
    m.moveTo(cx - w, cy - 0.4);
    m.quadTo(QPointF(cx - w / 2, cy + 1.4), QPointF(cx, cy));
    m.quadTo(QPointF(cx + w / 2, cy + 1.4), QPointF(cx + w, cy - 0.4));
    p.setPen(outlinePen(1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(m);
}

void foot(QPainter& p, double cx, double cy, double rx = 4.6, double ry = 2.4,
          const QColor& fill = PetArtist::bodyShade) {
    fillOutlined(p, ellipse(cx, cy, rx, ry), fill);
}

void arm(QPainter& p, double cx, double cy, double rx = 2.6, double ry = 3.4, double angle = 0) {
    p.save();
    // Moving the origin to the arm before turning makes it rotate about its own centre; a positive
    // angle is clockwise.
    p.translate(cx, cy);
    p.rotate(angle);
    fillOutlined(p, ellipse(0, 0, rx, ry), PetArtist::body);
    p.restore();
}

// The near arm seen from the side: a soft nub with a shade edge, so it does not read as a hole.
void sideArm(QPainter& p, double cx, double cy, double angle) {
    p.save();
    p.translate(cx, cy);
    p.rotate(angle);
    p.setPen(QPen(PetArtist::bodyShade, 1.0));
    p.setBrush(PetArtist::body);
    // The ellipse sits 2.2 below the pivot, so the arm swings as if from a shoulder: a negative
    // angle brings it forward, to the right, and a positive one back.
    p.drawEllipse(QPointF(0, 2.2), 2.3, 3.4);
    p.restore();
}

// Front view used by standing, walking down and the built-in picture. `bob` lifts the body,
// `stretch` makes it taller (breathing in).
struct FrontParams {
    double bob = 0;
    double stretch = 0;
    bool blink = false;
    // Moves the eyes down by the full amount and the mouth by half of it.
    double lookDown = 0;
    double leftFootLift = 0;
    double rightFootLift = 0;
    // Both are added to a resting tilt of 25 degrees, the right one mirrored, so equal values give
    // a symmetric pose.
    double leftArmAngle = 0;
    double rightArmAngle = 0;
};

void front(QPainter& p, const FrontParams& f) {
    // The centre rises by the same amount as the radius grows, so stretching leaves the bottom of
    // the body at 39 and lifts only the top: with a stretch of 0.9 the top goes from 10 to 8.2.
    // bob moves the whole body instead.
    const double cy = 24.5 - f.bob - f.stretch;
    const double ry = 14.5 + f.stretch;
    // Feet are measured from the ground at 38.6 and not from cy, so they stay put while the body
    // bobs or breathes. Drawn before the body, their upper edges end up behind it.
    foot(p, 13, 38.6 - f.leftFootLift, 5.0, 2.4);
    foot(p, 27, 38.6 - f.rightFootLift, 5.0, 2.4);
    ear(p, QPointF(7.5, cy - 6), QPointF(8.5, cy - 16.5), QPointF(16, cy - 11.5));
    ear(p, QPointF(24, cy - 11.5), QPointF(31.5, cy - 16.5), QPointF(32.5, cy - 6));
    arm(p, 6.2, cy + 5.5, 2.6, 3.6, 25 + f.leftArmAngle);
    arm(p, 33.8, cy + 5.5, 2.6, 3.6, -25 - f.rightArmAngle);
    const QPainterPath shape = ellipse(20, cy, 15, ry);
    shadedBody(p, shape);
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::belly);
    p.drawEllipse(QPointF(20, cy + 7.2), 8.6, 6.6);
    outlineOnly(p, shape);
    const double eyeY = cy - 2.5 + f.lookDown;
    if (f.blink) {
        closedEye(p, 13.6, eyeY + 0.5);
        closedEye(p, 26.4, eyeY + 0.5);
    } else {
        openEye(p, 13.6, eyeY);
        openEye(p, 26.4, eyeY);
    }
    cheekAt(p, 9.2, cy + 2.6);
    cheekAt(p, 30.8, cy + 2.6);
    smile(p, 20, cy + 2.4 + f.lookDown * 0.5);
}

// Side view facing right, used by standing right and walking right.
struct SideParams {
    double bob = 0;
    double stretch = 0;
    bool blink = false;
    // The far foot is painted behind the body and the near one over it.
    double nearFootX = 24, farFootX = 15;
    double nearFootLift = 0, farFootLift = 0;
    double armAngle = 0;
    // Taken from the x of both ear tips, so a positive value leans the ears back and a negative
    // one forward.
    double earTilt = 0;
};

void side(QPainter& p, const SideParams& s) {
    const double cy = 24.5 - s.bob - s.stretch;
    const double ry = 14.5 + s.stretch;
    // far foot and far ear first, a shade darker
    foot(p, s.farFootX, 38.6 - s.farFootLift, 4.8, 2.4, PetArtist::bodyShade.darker(112));
    ear(p, QPointF(11, cy - 9), QPointF(12.5 - s.earTilt, cy - 18.5), QPointF(18.5, cy - 12.5),
        false);
    // tail
    QPainterPath tail;
    // The tail reaches x = 8.5 and the body starts at 5, so the body, painted later, hides where
    // they join.
    tail.addEllipse(QPointF(4.6, cy + 6.5), 3.9, 4.3);
    fillOutlined(p, tail, PetArtist::body);
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::belly);
    p.drawEllipse(QPointF(3.6, cy + 5.2), 1.7, 1.9);

    const QPainterPath shape = ellipse(19.5, cy, 14.5, ry);
    shadedBody(p, shape);
    p.save();
    // The belly patch reaches x = 35, but the body ends at 34; without the clip it would stick out
    // in front of the pet.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::belly);
    p.drawEllipse(QPointF(27.5, cy + 7), 7.5, 6.8);
    p.restore();
    outlineOnly(p, shape);
    // The near ear comes after the body's outline, so its base lies on top of the head, unlike the
    // far ear, which is painted behind.
    ear(p, QPointF(17, cy - 12.5), QPointF(22 - s.earTilt, cy - 19), QPointF(26, cy - 10.5));
    foot(p, s.nearFootX, 38.6 - s.nearFootLift, 5.0, 2.4);
    sideArm(p, 22.5, cy + 5.5, s.armAngle);
    if (s.blink)
        closedEye(p, 27.2, cy - 2);
    else
        openEye(p, 27.2, cy - 2.5, 2.8, 4.0, 0.6);
    cheekAt(p, 29.5, cy + 3.2);
    // nose and mouth at the front of the face
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::outline);
    p.drawEllipse(QPointF(33.4, cy + 0.6), 1.0, 0.8);
    QPainterPath m;
    m.moveTo(31.0, cy + 3.6);
    m.quadTo(QPointF(32.3, cy + 4.8), QPointF(33.6, cy + 3.4));
    p.setPen(outlinePen(1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(m);
}

// Back view, climbing the stairs: no face, hands reaching for the rungs.
struct BackParams {
    double bob = 0;
    // Heights for a body at rest; back moves the hands along with bob.
    double leftHandY = 17, rightHandY = 17;
    double leftFootLift = 0, rightFootLift = 0;
};

void back(QPainter& p, const BackParams& b) {
    const double cy = 24.5 - b.bob;
    foot(p, 13, 38.6 - b.leftFootLift, 5.0, 2.4);
    foot(p, 27, 38.6 - b.rightFootLift, 5.0, 2.4);
    ear(p, QPointF(7.5, cy - 6), QPointF(8.5, cy - 16.5), QPointF(16, cy - 11.5), false);
    ear(p, QPointF(24, cy - 11.5), QPointF(31.5, cy - 16.5), QPointF(32.5, cy - 6), false);
    // The body has the same place and size as in front, so the pet doesn't jump when it turns
    // round.
    const QPainterPath shape = ellipse(20, cy, 15, 14.5);
    shadedBody(p, shape);
    outlineOnly(p, shape);
    // the fluffy tail
    QPainterPath tail = ellipse(20, cy + 9.5, 4.2, 4.0);
    fillOutlined(p, tail, PetArtist::belly);
    // arms raised to the rungs
    arm(p, 6.5, b.leftHandY + (cy - 24.5), 2.6, 4.2, 15);
    // cy - 24.5 is minus bob, so the hands rise with the body: with a height of 15 and a bob of 1
    // they are drawn at 14. Coming after the body, the arms lie over it.
    arm(p, 33.5, b.rightHandY + (cy - 24.5), 2.6, 4.2, -15);
}

void sleepZs(QPainter& p) {
    QPen pen(sleepZ, 1.3);
    // Sharp corners, unlike the round joins of the outlines, keep the small letters readable.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto z = [&p](double x, double y, double s) {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + s, y);
        path.lineTo(x, y + s);
        path.lineTo(x + s, y + s);
        p.drawPath(path);
    };
    // The letters shrink as they drift up and away from the head.
    z(27, 9, 4.5);
    z(33.5, 3, 3.5);
}

void sleeping(QPainter& p) {
    // lying on the tummy, head on the left, ears flopped back, tucked under a blanket
    ear(p, QPointF(5.5, 24), QPointF(1.8, 15.5), QPointF(11.5, 20.5));
    // The body covers x from 2 to 37. The blanket starts at 20.5, so the left half stays free for
    // the face.
    const QPainterPath headBody = ellipse(19.5, 31, 17.5, 9.3);
    shadedBody(p, headBody, 1.6);
    outlineOnly(p, headBody);
    ear(p, QPointF(11, 22.5), QPointF(13, 13.2), QPointF(18.5, 22.5));
    closedEye(p, 7.5, 29.5);
    closedEye(p, 15, 29.5);
    cheekAt(p, 4.6, 33.3);
    cheekAt(p, 17.5, 33.3);
    smile(p, 11.2, 33.6, 1.6);
    // blanket over the body, its folded top edge a white sheet
    QPainterPath cover;
    cover.moveTo(20.5, 40.5);
    cover.lineTo(20.5, 27.5);
    cover.quadTo(QPointF(30, 21.5), QPointF(39.2, 25.5));
    cover.lineTo(39.2, 40.5);
    cover.closeSubpath();
    fillOutlined(p, cover, blanket);
    p.save();
    // The last column of dots, at x = 39.5, lies past the blanket's edge at 39.2 and has to be
    // cut.
    p.setClipPath(cover);
    p.setPen(Qt::NoPen);
    p.setBrush(blanketLight);
    // The rows fall at y = 30, 35 and 40; the odd one is shifted by 2.5, which staggers the dots.
    for (double x = 23; x < 40; x += 5.5)
        for (double y = 30; y < 41; y += 5)
            p.drawEllipse(QPointF(x + (static_cast<int>(y) % 2) * 2.5, y), 0.9, 0.9);
    p.restore();
    QPainterPath fold;
    // This curve repeats the top edge of the blanket above, so a change to one must be made to the
    // other.
    fold.moveTo(20.5, 27.5);
    fold.quadTo(QPointF(30, 21.5), QPointF(39.2, 25.5));
    fold.lineTo(39.2, 29);
    fold.quadTo(QPointF(30, 25.5), QPointF(21, 31));
    fold.closeSubpath();
    fillOutlined(p, fold, sheet);
    sleepZs(p);
}

// Sitting on a seat, seen from behind and a little from the side, watching something on the right.
void sittingTv(QPainter& p) {
    const double cy = 24.5;
    ear(p, QPointF(9, cy - 8), QPointF(10.5, cy - 18.5), QPointF(17, cy - 12), false);
    QPainterPath tail = ellipse(5, 35.5, 4.2, 4.0);
    fillOutlined(p, tail, PetArtist::body);
    const QPainterPath shape = ellipse(19.5, cy + 1, 14.5, 14.5);
    shadedBody(p, shape);
    outlineOnly(p, shape);
    ear(p, QPointF(19, cy - 13), QPointF(25.5, cy - 19.5), QPointF(28.5, cy - 8.5), false);
    p.setPen(Qt::NoPen);
    // the edge of the face peeking out on the right: cheek and eye corner
    cheekAt(p, 31.2, cy + 3.2);
    // Relies on cheekAt having left the pen switched off.
    p.setBrush(eyeDark);
    p.drawEllipse(QPointF(32.4, cy - 2.2), 1.1, 3.0);
    // feet stretched toward the screen and a bucket of popcorn in the lap
    foot(p, 29.5, 38.5, 5.2, 2.3);
    // The bucket is painted after the popcorn, so only the tops of the flakes show above its rim
    // at 28.5. It narrows from 9.5 at the top to 6.9 at the bottom.
    QPainterPath box;
    box.moveTo(24, 28.5);
    box.lineTo(33.5, 28.5);
    box.lineTo(32.2, 37.5);
    box.lineTo(25.3, 37.5);
    box.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(popcorn);
    p.drawEllipse(QPointF(26.3, 28), 2.2, 2.0);
    p.drawEllipse(QPointF(29.0, 27.2), 2.3, 2.1);
    p.drawEllipse(QPointF(31.6, 28.1), 2.1, 1.9);
    fillOutlined(p, box, popcornBox);
    p.setPen(QPen(sheet, 1.1));
    p.drawLine(QPointF(27.4, 29.5), QPointF(27.6, 36.6));
    p.drawLine(QPointF(30.3, 29.5), QPointF(30.1, 36.6));
    // Last of all, so the arm lies over the left edge of the bucket and seems to hold it.
    arm(p, 23.2, 32, 2.4, 3.2, -50);
}

// Sitting on the ground (or a seat), facing the viewer, feet to the front.
void sittingFront(QPainter& p) {
    const double cy = 26.0;
    ear(p, QPointF(7.5, cy - 6), QPointF(8.5, cy - 16.5), QPointF(16, cy - 11.5));
    ear(p, QPointF(24, cy - 11.5), QPointF(31.5, cy - 16.5), QPointF(32.5, cy - 6));
    // Wider and flatter than the standing body: 15.5 by 13.5 against 15 by 14.5, with its top at
    // 12.5 instead of 10.
    const QPainterPath shape = ellipse(20, cy, 15.5, 13.5);
    shadedBody(p, shape);
    p.setPen(Qt::NoPen);
    p.setBrush(PetArtist::belly);
    p.drawEllipse(QPointF(20, cy + 6.5), 9.0, 6.5);
    outlineOnly(p, shape);
    openEye(p, 13.6, cy - 2.5);
    openEye(p, 26.4, cy - 2.5);
    cheekAt(p, 9.0, cy + 2.6);
    cheekAt(p, 31.0, cy + 2.6);
    smile(p, 20, cy + 2.4);
    arm(p, 9.5, cy + 6.5, 2.6, 3.4, -35);
    arm(p, 30.5, cy + 6.5, 2.6, 3.4, 35);
    // soles of the feet pointing at the viewer, with pink pads
    for (double x : {12.5, 27.5}) {
        // The feet come last here, in front of the belly, whereas front paints them behind the
        // body.
        fillOutlined(p, ellipse(x, 37.4, 4.3, 3.2), PetArtist::body);
        p.setPen(Qt::NoPen);
        p.setBrush(earInner);
        p.drawEllipse(QPointF(x, 38.0), 1.9, 1.4);
    }
}

// x and y are the middle of the duck's body; head, beak and eye are placed relative to it, so the
// duck moves as one piece, facing right.
void rubberDuck(QPainter& p, double x, double y) {
    fillOutlined(p, ellipse(x, y, 4.2, 2.8), duck);
    fillOutlined(p, ellipse(x + 2.4, y - 3.6, 2.5, 2.4), duck);
    p.setPen(Qt::NoPen);
    p.setBrush(duckBeak);
    p.drawEllipse(QPointF(x + 5.1, y - 3.3), 1.3, 0.8);
    p.setBrush(eyeDark);
    p.drawEllipse(QPointF(x + 3.0, y - 4.2), 0.6, 0.6);
}

// In the bath: head and shoulders above a band of foam that covers the tub's rim.
void bathing(QPainter& p, int frame) {
    // Height of each hand by frame, so frame must be 0 to 3. A value under 20 means a raised arm
    // and also decides the splash and the tilt below: the right arm is up in frames 1 and 2, the
    // left in 2 and 3.
    static const double leftArm[4] = {24, 24, 8, 11};
    static const double rightArm[4] = {24, 9, 8, 24};
    // Added to y, so the pet sinks by 0.8 in odd frames, while the duck rises by the same amount.
    const double bob = (frame % 2) ? 0.8 : 0;
    const double cy = 17.5 + bob;
    // splash drops when an arm is up
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    if (rightArm[frame] < 20) {
        p.drawEllipse(QPointF(37, 7 + frame), 1.1, 1.5);
        p.drawEllipse(QPointF(34.5, 2.5 + frame), 0.9, 1.2);
    }
    if (leftArm[frame] < 20) {
        p.drawEllipse(QPointF(3, 6 + frame), 1.1, 1.5);
        p.drawEllipse(QPointF(5.5, 2), 0.9, 1.2);
    }
    ear(p, QPointF(8, cy - 6), QPointF(9, cy - 16), QPointF(16, cy - 11));
    ear(p, QPointF(24, cy - 11), QPointF(31, cy - 16), QPointF(32, cy - 6));
    arm(p, 6.0, leftArm[frame] + bob, 2.6, 3.8, leftArm[frame] < 20 ? -20 : 25);
    arm(p, 34.0, rightArm[frame] + bob, 2.6, 3.8, rightArm[frame] < 20 ? 20 : -25);
    const QPainterPath shape = ellipse(20, cy + 4, 14.5, 14);
    shadedBody(p, shape);
    outlineOnly(p, shape);
    // Both arms are up in this frame, and the eyes close with joy.
    if (frame == 2) {
        closedEye(p, 13.6, cy + 0.5, true);
        closedEye(p, 26.4, cy + 0.5, true);
    } else {
        openEye(p, 13.6, cy - 0.2);
        openEye(p, 26.4, cy - 0.2);
    }
    cheekAt(p, 9.2, cy + 4.2);
    cheekAt(p, 30.8, cy + 4.2);
    // open happy mouth
    QPainterPath mouth;
    mouth.moveTo(17.6, cy + 4.3);
    mouth.quadTo(QPointF(20, cy + 8.5), QPointF(22.4, cy + 4.3));
    mouth.closeSubpath();
    fillOutlined(p, mouth, cheek);
    // soap bubbles rising, a little higher each frame
    p.setPen(QPen(foamShade.darker(125), 0.9));
    p.setBrush(QColor(235, 246, 255));
    const double rise = frame * 2.5;
    p.drawEllipse(QPointF(3.5, 19 - rise), 1.8, 1.8);
    // The remainder sends this bubble back down: its height is 16, 13.5, 11 and then 18.5, while
    // the left one keeps rising from 19 to 11.5.
    p.drawEllipse(QPointF(36.5, 20 - std::fmod(rise + 4, 10)), 1.5, 1.5);
    // the foam band
    p.setPen(QPen(foamShade.darker(118), 1.0));
    p.setBrush(foam);
    QPainterPath band;
    band.moveTo(0.5, 40.5);
    band.lineTo(0.5, 30);
    // Eight bumps, each 5 wide, span x from 0.5 to 40.5. Adding frame to i passes the bump heights
    // along to the neighbours, so the foam seems to move without any random numbers.
    for (int i = 0; i < 8; ++i) {
        const double x = 0.5 + i * 5;
        const double top = 26.5 + ((i + frame) % 3) * 1.2;
        band.quadTo(QPointF(x + 2.5, top - 2.5), QPointF(x + 5, 30 - ((i + frame) % 2)));
    }
    band.lineTo(39.5, 40.5);
    band.closeSubpath();
    p.drawPath(band);
    // fluff over the dips between the bumps so no gap opens under the arms
    p.setPen(Qt::NoPen);
    // Still uses the foam brush set for the band, and has no pen, so the fluff blends into it.
    for (int i = 1; i < 8; ++i) p.drawEllipse(QPointF(0.5 + i * 5, 29.2), 2.0, 1.6);
    p.setBrush(foamShade);
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(QPointF(3 + i * 5.6, 34.5 + ((i + frame) % 3) * 1.5), 1.6, 1.2);
    rubberDuck(p, frame == 1 ? 29.5 : 30, 31 - (frame % 2) * 0.8);
}

// The standing poses: frame 1 stretches, frame 2 blinks.
void standingFront(QPainter& p, int frame) {
    FrontParams f;
    f.stretch = frame == 1 ? 0.9 : 0;
    f.blink = frame == 2;
    front(p, f);
}

void standingSide(QPainter& p, int frame) {
    SideParams s;
    s.stretch = frame == 1 ? 0.9 : 0;
    s.blink = frame == 2;
    s.earTilt = frame == 1 ? 0.8 : 0;
    side(p, s);
}

// Frames 1 and 2 are the two contact steps, frame 0 the passing step in between; walking left
// is walking right in a mirror.
void walkingSide(QPainter& p, int frame, bool left) {
    SideParams s;
    if (frame == 0) {
        // In the passing step the feet are close together and the body is at its highest; the far
        // foot is lifted as it swings through.
        s.bob = 1.0;
        s.nearFootX = 21;
        s.farFootX = 17;
        s.farFootLift = 2.2;
        s.earTilt = -0.8;
    } else if (frame == 1) {
        s.nearFootX = 28;
        s.farFootX = 11;
        s.nearFootLift = 0.6;
        s.armAngle = -35;
        s.earTilt = 1.2;
    } else {
        s.nearFootX = 12;
        s.farFootX = 27;
        s.farFootLift = 0.6;
        s.armAngle = 35;
        s.earTilt = 1.2;
    }
    if (left) {
        p.save();
        // Moving by the width and then flipping maps x to width - x. The light is mirrored too, so
        // the crescent of shade ends up on the lower left.
        p.translate(PetArtist::width, 0);
        p.scale(-1, 1);
        side(p, s);
        p.restore();
    } else {
        side(p, s);
    }
}

void walkingUp(QPainter& p, int frame) {
    BackParams b;
    if (frame == 1) {
        // The raised hand goes with the lifted foot of the other side, as in climbing; frame 2
        // swaps the sides.
        b.leftHandY = 9;
        b.rightHandY = 21;
        b.rightFootLift = 3;
    } else if (frame == 2) {
        b.leftHandY = 21;
        b.rightHandY = 9;
        b.leftFootLift = 3;
    } else {
        b.bob = 1;
        b.leftHandY = 15;
        b.rightHandY = 15;
    }
    back(p, b);
}

void walkingDown(QPainter& p, int frame) {
    FrontParams f;
    f.lookDown = 1.2;
    if (frame == 1) {
        f.leftFootLift = 2.5;
        // Together with the resting tilt of 25 the left arm ends upright at 0 degrees and the
        // right one at -45, away from the lifted foot.
        f.leftArmAngle = -25;
        f.rightArmAngle = 20;
    } else if (frame == 2) {
        f.rightFootLift = 2.5;
        f.leftArmAngle = 20;
        f.rightArmAngle = -25;
    } else {
        f.bob = 0.8;
    }
    front(p, f);
}

// What paints each of the game's pet pictures, one row per name in the order of media::Pet.
struct PetPainter {
    // Not read when painting; it is there for the order check below the table.
    Pet name;
    void (*paint)(QPainter&);
};
// paint uses the value of Pet as the index, so a new picture needs its row at the same position as
// in the enum. The lambdas capture nothing, which lets them turn into plain function pointers.
constexpr std::array<PetPainter, media::countOf<Pet>()> painters{{
    {Pet::walkr0, [](QPainter& p) { walkingSide(p, 0, false); }},
    {Pet::walkr1, [](QPainter& p) { walkingSide(p, 1, false); }},
    {Pet::walkr2, [](QPainter& p) { walkingSide(p, 2, false); }},
    {Pet::walkl0, [](QPainter& p) { walkingSide(p, 0, true); }},
    {Pet::walkl1, [](QPainter& p) { walkingSide(p, 1, true); }},
    {Pet::walkl2, [](QPainter& p) { walkingSide(p, 2, true); }},
    {Pet::walku0, [](QPainter& p) { walkingUp(p, 0); }},
    {Pet::walku1, [](QPainter& p) { walkingUp(p, 1); }},
    {Pet::walku2, [](QPainter& p) { walkingUp(p, 2); }},
    {Pet::walkd0, [](QPainter& p) { walkingDown(p, 0); }},
    {Pet::walkd1, [](QPainter& p) { walkingDown(p, 1); }},
    {Pet::walkd2, [](QPainter& p) { walkingDown(p, 2); }},
    {Pet::standf0, [](QPainter& p) { standingFront(p, 0); }},
    {Pet::standf1, [](QPainter& p) { standingFront(p, 1); }},
    {Pet::standf2, [](QPainter& p) { standingFront(p, 2); }},
    {Pet::standr0, [](QPainter& p) { standingSide(p, 0); }},
    {Pet::standr1, [](QPainter& p) { standingSide(p, 1); }},
    {Pet::standr2, [](QPainter& p) { standingSide(p, 2); }},
    {Pet::son, sleeping},
    {Pet::seet1, sittingTv},
    {Pet::seetf, sittingFront},
    {Pet::swim0, [](QPainter& p) { bathing(p, 0); }},
    {Pet::swim1, [](QPainter& p) { bathing(p, 1); }},
    {Pet::swim2, [](QPainter& p) { bathing(p, 2); }},
    {Pet::swim3, [](QPainter& p) { bathing(p, 3); }},
}};
static_assert(media::keyedInOrder<Pet>(painters), "every pet picture needs its painter, in order");

}  // namespace

QString PetArtist::stem(Pet name) {
    const std::string_view s = media::stem(name);
    // The length is passed along because a string_view need not end in a zero.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Expects a painter already scaled to the picture's own units, and leaves antialiasing on and its
// pen and brush changed.
void PetArtist::paint(QPainter& p, Pet name) {
    p.setRenderHint(QPainter::Antialiasing, true);
    painters[static_cast<size_t>(name)].paint(p);
}

QImage PetArtist::draw(Pet name, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the poses leave the background untouched, so it
    // must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The shapes themselves are scaled, so a scale of 4 gives smooth curves at four times the
    // size, not enlarged pixels.
    p.scale(scale, scale);
    paint(p, name);
    // The painter has to let go of the image before it is returned.
    p.end();
    return image;
}
