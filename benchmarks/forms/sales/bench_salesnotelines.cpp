// What keying and saving a sales note costs the client. A note of 50 lines
// and one of 500 are keyed as the sales note tests key them (a new line, its
// item looked up over TCP, its quantity typed) and saved by pressing Accept,
// the save carrying the note, its invoice, its receivable, its stock egress
// and its entry. The stand-in server runs on a thread of its own: the
// figures are the CPU time of the client's thread alone, from the first
// line's key to the last line's quantity shown, and from the press of Accept
// to the save's answer. Prints each figure against its target (50 lines under
// 0.1 s each; 500 lines at most 10 times 50) and the ratios of 500 to 50,
// medians of turns of both sizes.
#include "NKBenchmarkClock.h"
#include "NKBenchmarkFolders.h"
#include "NKClientMemory.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesNoteTestSession.h"
#include "ScreenshotTestSupport.h"

#include "DKForeignComboField.h"
#include "DKForeignTextField.h"

#include <QApplication>
#include <QStandardItem>
#include <QTest>
#include <QTextStream>

namespace {

constexpr int FirstItem = 1001;
constexpr int QuantityColumn = 5;
constexpr double TargetSeconds = 0.1;
constexpr double TargetGrowth = 10.0;
constexpr int Turns = 5;
// More than the widgets between the deepest field and the desk.
constexpr int LayoutRounds = 16;
const char* const CreditSale = "5";
const char* const ClientTaxNumber = "4455667";

struct NoteCost
{
    qint64 keying = -1;
    qint64 saving = -1;
};

class NoteBench
{
public:
    bool start(QString* error)
    {
        if (!_session.start(error))
            return false;
        _note = _session.openNote();
        if (!_note) {
            *error = QStringLiteral("the sales note did not open");
            return false;
        }
        _desk = std::make_unique<ScreenshotTestSupport::OnTheDesk>(_note);
        if (!QTest::qWaitForWindowExposed(_note)) {
            *error = QStringLiteral("the sales note was not shown");
            return false;
        }
        return true;
    }

    // Keys and saves a note of that many lines; negative figures when a
    // step failed (told on the error stream).
    NoteCost note(int lines)
    {
        NoteCost cost;
        if (!_session.newNote(QLatin1String(CreditSale)) || !chooseClient() || !settle())
            return cost;
        const qint64 keyingStart = threadCpuNanoseconds();
        for (int line = 0; line < lines; ++line) {
            if (!_session.keyItem(QString::number(FirstItem + line))) {
                qWarning("item %d was not found", FirstItem + line);
                return cost;
            }
            typeQuantity(QString::number(line % 9 + 1));
        }
        // The last line shows before the keying ends, as the lines before it.
        if (!settle())
            return cost;
        cost.keying = threadCpuNanoseconds() - keyingStart;
        const int savedBefore = savedLines();
        const qint64 savingStart = threadCpuNanoseconds();
        const bool saved = _session.accept(_note);
        cost.saving = threadCpuNanoseconds() - savingStart;
        if (!saved || savedLines() - savedBefore != lines) {
            qWarning("the note of %d lines was not saved: %s", lines,
                     qPrintable(_session.logTexts(NKComponentBase::WarningMessage).join(QLatin1Char('\n'))));
            cost.saving = -1;
        }
        return cost;
    }

private:
    bool chooseClient()
    {
        _session.chooseClient(QLatin1String(ClientTaxNumber));
        auto* client = _note->findChild<DKForeignTextField*>(QStringLiteral("xftClient"));
        return client && QTest::qWaitFor([client] { return client->status() == DKForeignTextField::Valid; }, 10000);
    }

    // Lets the note do what the step before left it (answers, layouts, its
    // picture), as the client does while its user looks, before a clock
    // starts or stops: the client's look-up is no line's cost, and the last
    // line's picture is the keying's, not the save's. A layout asked for
    // climbs one parent per round of posted events.
    bool settle()
    {
        if (!ScreenshotTestSupport::settle(_note, QStringLiteral("the sales note")))
            return false;
        for (int round = 0; round < LayoutRounds; ++round)
            QCoreApplication::sendPostedEvents();
        return true;
    }

    // The quantity typed into the new line, as its editor writes it.
    void typeQuantity(const QString& quantity)
    {
        QStandardItem* cell = _session.lineCell(0, QuantityColumn);
        cell->setData(quantity, NKItemRoles::ValueRole);
        cell->setData(quantity, Qt::DisplayRole);
    }

    int savedLines() const
    {
        return _session.rows(QStringLiteral("SELECT COUNT(*) FROM slsSalesNoteDetail")).value(0).toInt();
    }

    NKSalesNoteTestSession _session{{}, {}, {qEnvironmentVariable("DOLVAN_SOURCE_DIR")
                                             + QStringLiteral("/benchmarks/forms/sales/modules")}};
    NKComponentBase* _note = nullptr;
    // Given back to the session before it ends.
    std::unique_ptr<ScreenshotTestSupport::OnTheDesk> _desk;
};

QString seconds(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e9, 'f', 3) + " s";
}

// A note of 50 lines and one of 500 a turn, each going first every other
// turn, so that a busy moment of the machine weighs on both: the medians of
// each size's figures and of the turns' ratios of 500 to 50.
class NoteTurns
{
public:
    // False when a note of the turn was not keyed or saved.
    bool add(int turn, NoteBench& bench)
    {
        NoteCost small;
        NoteCost large;
        if (turn % 2 == 0) {
            small = bench.note(50);
            large = bench.note(500);
        } else {
            large = bench.note(500);
            small = bench.note(50);
        }
        if (small.keying <= 0 || small.saving <= 0 || large.keying < 0 || large.saving < 0)
            return false;
        _small << small;
        _large << large;
        return true;
    }

    NoteCost small() const { return medians(_small); }
    NoteCost large() const { return medians(_large); }
    double growth(qint64 NoteCost::*figure) const { return medianOf(growths(figure)); }
    QString ratios(qint64 NoteCost::*figure) const
    {
        QStringList texts;
        for (double ratio : growths(figure))
            texts << QString::number(ratio, 'f', 1);
        return texts.join(QStringLiteral(", "));
    }

private:
    static NoteCost medians(const QVector<NoteCost>& notes)
    {
        QVector<qint64> keying;
        QVector<qint64> saving;
        for (const NoteCost& note : notes) {
            keying << note.keying;
            saving << note.saving;
        }
        return {medianOf(keying), medianOf(saving)};
    }

    QVector<double> growths(qint64 NoteCost::*figure) const
    {
        QVector<double> found;
        for (int turn = 0; turn < _small.size(); ++turn)
            found << double(_large.at(turn).*figure) / double(_small.at(turn).*figure);
        return found;
    }

    QVector<NoteCost> _small;
    QVector<NoteCost> _large;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The server on a thread of its own: the client's thread is measured.
    qputenv("DOLVAN_TEST_SERVER_THREAD", "1");
    // Memory as the client's own program holds it.
    NKClientMemory::returnLargeBlocks();
    QApplication application(argc, argv);
    QTextStream out(stdout);
    if (!setBenchmarkFolders()) {
        out << "cannot find the checkout from the build's CMake cache" << Qt::endl;
        return 1;
    }
    NoteBench bench;
    QString error;
    if (!bench.start(&error)) {
        out << "cannot start: " << error << Qt::endl;
        return 1;
    }
    // A short note first: what the first note pays once (forms built,
    // catalogues read) is no line's cost.
    bench.note(5);
    NoteTurns turns;
    for (int turn = 0; turn < Turns; ++turn) {
        if (!turns.add(turn, bench)) {
            out << "turn " << turn + 1 << " failed" << Qt::endl;
            return 1;
        }
    }
    const auto verdict = [](bool met) { return met ? "" : "  over target"; };
    const NoteCost small = turns.small();
    const NoteCost large = turns.large();
    const double keyingGrowth = turns.growth(&NoteCost::keying);
    const double savingGrowth = turns.growth(&NoteCost::saving);
    out << "CPU time of the client's thread (the server runs on its own), medians of " << Turns << " turns\n"
        << "keying  50 lines " << seconds(small.keying) << " (target under " << TargetSeconds << " s)"
        << verdict(small.keying < TargetSeconds * 1e9) << "\n"
        << "saving  50 lines " << seconds(small.saving) << " (target under " << TargetSeconds << " s)"
        << verdict(small.saving < TargetSeconds * 1e9) << "\n"
        << "keying 500 lines " << seconds(large.keying) << ", " << QString::number(keyingGrowth, 'f', 1)
        << " times 50 (target at most " << TargetGrowth << ")" << verdict(keyingGrowth <= TargetGrowth) << "\n"
        << "saving 500 lines " << seconds(large.saving) << ", " << QString::number(savingGrowth, 'f', 1)
        << " times 50 (target at most " << TargetGrowth << ")" << verdict(savingGrowth <= TargetGrowth) << "\n"
        << "(the turns' ratios of keying: " << turns.ratios(&NoteCost::keying) << ")" << Qt::endl;
    return 0;
}
