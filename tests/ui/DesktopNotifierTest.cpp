/*
 * Checks the texts of the desktop notifier and its talk with a notification service over D-Bus.
 * The bus tests run a private bus with a fake service on one connection and the notifier on
 * another. A test makes pet calls, waits until the fake has recorded the resulting notes or
 * closings, and then compares them. Both ends share the test's event loop, so each wait has to
 * keep that loop running. Before claiming that something did not happen, a test usually settles
 * the traffic in both directions first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "core/PetCall.h"
#include "fakes/FakeNotificationServer.h"
#include "fakes/PrivateBus.h"
#include "ui/DesktopNotifier.h"
#include "ui/PetFace.h"

namespace zibbo {
namespace {

using Kind = PetCall::Kind;

// One call and the exact summary and body it must give, compared as UTF-8.
struct TextCase {
    const char* name;
    PetCall call;
    const char* summary;
    const char* body;
};

class NotificationTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(NotificationTexts, SpeakInTheGamesVoice) {
    const DesktopNotifier::Text text = DesktopNotifier::textOf(GetParam().call);
    EXPECT_EQ(text.summary.toStdString(), GetParam().summary);
    EXPECT_EQ(text.body.toStdString(), GetParam().body);
}

// The numbers are seconds: 1470 is 24 min 30 s, 300 is 5 min with the zero seconds left out, 30
// has no minutes to show, and 12600 is 210 min. For a new house, the last flag chooses between the
// time to the next house and the sentence about the last one.
INSTANTIATE_TEST_SUITE_P(
    EveryMoment, NotificationTexts,
    ::testing::Values(
        TextCase{"AlarmStartedSaysHowLongIsLeft",
                 {Kind::alarmStarted, 1470},
                 "ТРЕВОГА",
                 "Зиббо плохо, ему нужна ваша забота. Без неё через 24 мин 30 с игра закончится."},
        TextCase{"AlarmFoundLateCountsSecondsOnly",
                 {Kind::alarmStarted, 30},
                 "ТРЕВОГА",
                 "Зиббо плохо, ему нужна ваша забота. Без неё через 30 с игра закончится."},
        TextCase{"NearTheEndSaysItInTheSummary",
                 {Kind::alarmNearEnd, 300},
                 "ТРЕВОГА: осталось 5 мин",
                 "Зиббо совсем плохо. Через 5 мин игра закончится, если ему не помочь."},
        TextCase{"GameOverTellsWhatToDoNext",
                 {Kind::gameOver},
                 "Игра окончена",
                 "Зиббо слишком долго было плохо. Начните новую игру или загрузите сохранение."},
        TextCase{"NewHouseTellsTheNextOne",
                 {Kind::newHouse, 12600, 2, true},
                 "Новый дом",
                 "Зиббо переехал в дом 2. До следующего дома 210 мин без тревоги."},
        TextCase{"TheLastHouseSaysSo",
                 {Kind::newHouse, 12600, 4, false},
                 "Новый дом",
                 "Зиббо переехал в дом 4. Это последний дом."}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's warnings while a test runs: a notifier without a service must stay silent.
class QtMessages {
public:
    // Qt takes a plain function pointer as handler, so the lambda can't capture this and the texts
    // go to a static list. That list outlives each object, so it is cleared here to keep out
    // messages from an earlier test.
    QtMessages() {
        seen().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { seen() << text; });
    }
    // Puts the earlier handler back, so messages are collected only during the object's scope.
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static QStringList& seen() {
        static QStringList messages;
        return messages;
    }

private:
    QtMessageHandler previous_;
};

class NotifierOnBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isUp()) << "dbus-daemon did not start"; }

    // Not part of SetUp, so a test can first let the notifier call into a bus that has no service.
    void serve() { ASSERT_TRUE(server.start()); }
    // Runs the event loop until enough notes are in, for at most five seconds. It accepts more
    // than asked for, so a test that needs an exact number has to compare the size itself.
    bool waitForNotes(size_t count) {
        return QTest::qWaitFor([&] { return server.notes.size() >= count; }, 5000);
    }
    bool waitForClosed(size_t count) {
        return QTest::qWaitFor([&] { return server.closed.size() >= count; }, 5000);
    }
    // Returns once the game and the service have each handled every message the other sent
    // before, and the bus's own answers to the game: the bus keeps the messages of one sender to
    // one receiver in order, so a ping each way is answered after them.
    void settle() {
        // These look up the connections the fixture opened under the same names; they don't open
        // new ones.
        QDBusConnection service("service");
        QDBusConnection game("game");
        ping(service, game.baseService());
        // This one goes to the bus itself, which is the sender of the error when a call finds no
        // service.
        ping(game, QStringLiteral("org.freedesktop.DBus"));
        ping(game, service.baseService());
    }
    // BlockWithGui keeps the event loop going during the wait, so the objects of both connections,
    // which live in this one thread, can go on handling what arrives.
    static void ping(const QDBusConnection& from, const QString& to) {
        const QDBusMessage reply =
            from.call(QDBusMessage::createMethodCall(to, QStringLiteral("/"),
                                                     QStringLiteral("org.freedesktop.DBus.Peer"),
                                                     QStringLiteral("Ping")),
                      QDBus::BlockWithGui, 5000);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // Delivers what is still queued for those objects, so its effects are visible when the
        // ping returns.
        QCoreApplication::sendPostedEvents();
    }

    // The bus is declared first because the server and the notifier take their connections from it
    // as they are built, and it is destroyed after them. The names "service" and "game" are the
    // ones settle() looks up.
    fakes::PrivateBus bus;
    fakes::FakeNotificationServer server{bus.connect("service")};
    const QImage face = PetFace::image(PetFace::notificationSize, false);
    DesktopNotifier notifier{bus.connect("game"), face, "net.zibbonuffi.ZibboNuffi"};
};

TEST_F(NotifierOnBus, AnAlarmIsNotedWithTheGamesNameFaceAndAClickToShowIt) {
    serve();
    ASSERT_FALSE(face.isNull());
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    const auto& note = server.notes[0];
    EXPECT_EQ(note.app, "ZIBBO NUFFI");
    EXPECT_EQ(note.icon, "zibbo-nuffi");
    EXPECT_EQ(note.summary, "ТРЕВОГА");
    EXPECT_EQ(note.body, DesktopNotifier::textOf({Kind::alarmStarted, 1470}).body);
    // Actions come as pairs of key and label. "default" is the key the service reports for a click
    // on the note itself.
    EXPECT_EQ(note.actions, (QStringList{"default", "показать"}));
    EXPECT_EQ(note.urgency, 1);
    EXPECT_EQ(note.desktopEntry, "net.zibbonuffi.ZibboNuffi");
    // In the notification protocol, a timeout of -1 leaves the duration to the service, and
    // replaces 0 means a new note.
    EXPECT_EQ(note.timeout, -1);
    EXPECT_EQ(note.replaces, 0u);
    ASSERT_EQ(note.image.size(), QSize(64, 64));
    // Both sides are brought to one pixel format, so the pixels are compared and not the way they
    // are stored.
    EXPECT_EQ(note.image.convertToFormat(QImage::Format_ARGB32),
              face.convertToFormat(QImage::Format_ARGB32));
}

// Both later notes name the id of the first, because a note that replaces another keeps its id.
// The alarm therefore stays a single note on the desktop, with its urgency raised from 1 to 2 near
// the end.
TEST_F(NotifierOnBus, TheEndDrawingNearAndGameOverReplaceTheAlarmNote) {
    serve();
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    notifier.call({Kind::alarmNearEnd, 300});
    ASSERT_TRUE(waitForNotes(2));
    notifier.call({Kind::gameOver});
    ASSERT_TRUE(waitForNotes(3));
    EXPECT_EQ(server.notes[1].replaces, server.notes[0].id);
    EXPECT_EQ(server.notes[1].urgency, 2);
    EXPECT_EQ(server.notes[2].replaces, server.notes[0].id);
    EXPECT_EQ(server.notes[2].summary, "Игра окончена");
}

TEST_F(NotifierOnBus, TheAlarmsEndClosesItsNoteAndLeavesTheHouseNote) {
    serve();
    notifier.call({Kind::newHouse, 12600, 2, true});
    ASSERT_TRUE(waitForNotes(1));
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(2));
    settle();  // the id's answer is in
    notifier.call({Kind::alarmOver});
    ASSERT_TRUE(waitForClosed(1));
    // Gives a second, unwanted closing time to arrive, so the comparison below shows that the
    // alarm's note alone was closed.
    settle();
    EXPECT_EQ(server.closed, std::vector<uint>{server.notes[1].id});
    EXPECT_NE(server.notes[0].id, server.notes[1].id);

    notifier.call({Kind::alarmStarted, 1470});  // a new alarm is a new note
    ASSERT_TRUE(waitForNotes(3));
    EXPECT_EQ(server.notes[2].replaces, 0u);
}

// While replies are held, the service has the note but the notifier doesn't know its id and can't
// close it. The wish to close must be remembered and carried out when the id arrives.
TEST_F(NotifierOnBus, AnAlarmEndingBeforeTheServiceAnsweredClosesTheNoteOnceAnswered) {
    serve();
    server.holdReplies(true);
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    notifier.call({Kind::alarmOver});
    settle();
    EXPECT_TRUE(server.closed.empty());
    server.holdReplies(false);
    ASSERT_TRUE(waitForClosed(1));
    EXPECT_EQ(server.closed[0], server.notes[0].id);
}

// Three calls give two notes. The near-end call is overtaken by game over while the first answer
// is pending, so only the latest is sent, as a replacement for the first.
TEST_F(NotifierOnBus, CallsWhileTheServiceIsSlowReplaceItsNoteWithTheLatestOnceAnswered) {
    serve();
    server.holdReplies(true);
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    notifier.call({Kind::alarmNearEnd, 300});
    notifier.call({Kind::gameOver});
    settle();
    EXPECT_EQ(server.notes.size(), 1u) << "nothing more before the id is known";
    server.holdReplies(false);
    ASSERT_TRUE(waitForNotes(2));
    settle();
    ASSERT_EQ(server.notes.size(), 2u);
    EXPECT_EQ(server.notes[1].replaces, server.notes[0].id);
    EXPECT_EQ(server.notes[1].summary, "Игра окончена");
}

TEST_F(NotifierOnBus, AClickOnOurNoteAsksForTheWindowAndOneOnAnothersDoesNot) {
    serve();
    QSignalSpy raised(&notifier, &DesktopNotifier::raiseRequested);
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    settle();  // the id's answer is in
    // An id that isn't ours and an action that isn't "default" must both be ignored. The settle
    // after them makes the count of 0 mean "handled and ignored", not "still on its way".
    server.invokeAction(server.notes[0].id + 40, "default");
    server.invokeAction(server.notes[0].id, "other");
    settle();
    EXPECT_EQ(raised.count(), 0);
    server.invokeAction(server.notes[0].id, "default");
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(NotifierOnBus, WithoutAServiceEveryCallIsDroppedQuietlyAndALaterServiceIsUsed) {
    {
        QtMessages messages;
        for (Kind kind : {Kind::alarmStarted, Kind::alarmNearEnd, Kind::gameOver, Kind::alarmOver,
                          Kind::newHouse})
            notifier.call({kind, 300, 2, true});
        // Must stay inside this block: the error replies have to arrive while the message handler
        // is still installed, or their warnings would be missed.
        settle();  // the bus has answered every call with an error
        EXPECT_TRUE(QtMessages::seen().isEmpty()) << QtMessages::seen().join('\n').toStdString();
    }
    serve();
    notifier.call({Kind::alarmStarted, 1470});
    ASSERT_TRUE(waitForNotes(1));
    // The failed calls must leave no id behind, so the first note a real service gets is a new
    // one.
    EXPECT_EQ(server.notes[0].replaces, 0u);
}

TEST_F(NotifierOnBus, TheGamesEndTakesItsNotificationsAlong) {
    serve();
    // Held by pointer so that the test can end it midway, and on its own connection so that the
    // fixture's notifier plays no part.
    auto ending = std::make_unique<DesktopNotifier>(bus.connect("ending"), face, "");
    ending->call({Kind::alarmStarted, 1470});
    ending->call({Kind::newHouse, 12600, 2, true});
    ASSERT_TRUE(waitForNotes(2));
    // The ids' answers are in: the bus keeps the service's reply to the ending connection
    // before its answer to the service's ping.
    ping(QDBusConnection("service"), QDBusConnection("ending").baseService());
    ending.reset();
    ASSERT_TRUE(waitForClosed(2));
    std::vector<uint> closed = server.closed;
    // The notes may be closed in either order, so the ids are sorted before the comparison.
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<uint>{server.notes[0].id, server.notes[1].id}));
}

// Nothing listens at this path, so the notifier gets a connection that was never made. Each kind
// of call must then do nothing and print nothing.
TEST(NotifierWithoutBus, DropsEveryCallQuietly) {
    QtMessages messages;
    DesktopNotifier notifier{QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nobus"),
                             PetFace::image(PetFace::notificationSize, false), ""};
    for (Kind kind :
         {Kind::alarmStarted, Kind::alarmNearEnd, Kind::gameOver, Kind::alarmOver, Kind::newHouse})
        notifier.call({kind, 300, 2, true});
    // Runs the event loop a little longer, so a warning that comes late is caught as well.
    QTest::qWait(100);
    EXPECT_TRUE(QtMessages::seen().isEmpty()) << QtMessages::seen().join('\n').toStdString();
    // Qt keeps named connections for the whole process, so the name is given back here.
    QDBusConnection::disconnectFromBus("nobus");
}

}  // namespace
}  // namespace zibbo
