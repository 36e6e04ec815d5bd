#include "NKGuardTestServer.h"
#include "NKTestClient.h"
#include "NKTestSections.h"

#include <QtTest>

namespace {

const QString Form = QStringLiteral("FormTestStock");
const QString Table = QStringLiteral("tstStock");
const QString Fields = QStringLiteral("pkyStock,fldName,fldCode,fldQuantity,fldDate,fldNotes");
const QString Saved = QString();
const QString Refused = QStringLiteral("No se grabaron los cambios: ");

// A value of the Base64 text column as a write carries it (the Base64 of
// its literal), and as the server answers it.
QString writtenNotes(const QString& text)
{
    return QString::fromLatin1(("'" + text + "'").toUtf8().toBase64());
}

QString answeredNotes(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Article 1 as the client read it: the texts of its Row, each a literal.
QString read1(const QString& name = "Agua", const QString& quantity = "10.50")
{
    return QStringLiteral("'1'|'%1'|'A1'|'%2'|'2021-03-01'|'%3'").arg(name, quantity, answeredNotes("fría"));
}

// Article 1 renamed, the rest sent again as read.
QString renamed1(const QString& quantity = "10.50")
{
    return QStringLiteral("1|'Agua mineral'|'A1'|%1|'2021-03-01'|%2").arg(quantity, writtenNotes("fría"));
}

// An update of one row by key (or of the records a condition selects),
// with what the client read of it when `read` is given.
QString update(const QString& values, const QString& read = QString(), const QString& where = QString(),
               const QString& exactRows = QString())
{
    NKTestClient::Pairs children{{"Table", Table}, {"Fields", Fields}, {"Log", "1"}, {"Where", where}};
    if (!exactRows.isEmpty())
        children.append({"ExactRows", exactRows});
    children.append({"Values", values});
    if (!read.isEmpty())
        children.append({"Expected", read});
    return NKTestClient::actionRequest({NKTestClient::section("RuradaDBUpdate", Form, children)});
}

} // namespace

// An update by key carries what the client read of its record (Expected)
// and is refused when another user changed the record meanwhile, each field
// compared as its column stores it, a relative change and a field the
// client does not vouch for left alone; an update that must change exactly
// the records it names says so (ExactRows); a record gone is not answered
// as saved; and a refusal reaches the user in his words: a guard's reason
// as the module wrote it, a unique index's in Spanish. Articles: 1 "Agua"
// (A1, 10.50, 2021-03-01, notes "fría"), 2 "Pan" (P1, 3, no date).
class tst_GuardStaleEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void writesAgainstWhatWasRead_data();
    void writesAgainstWhatWasRead();

private:
    QStringList articles();
    void run(const QString& sql);

    NKGuardTestServer m_server;
};

void tst_GuardStaleEdits::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
}

void tst_GuardStaleEdits::init()
{
    run(QStringLiteral("DELETE FROM tstStock"));
    run(QStringLiteral("INSERT INTO tstStock (pkyStock, fldName, fldCode, fldQuantity, fldDate, fldNotes) "
                       "VALUES (1, 'Agua', 'A1', 10.5, '2021-03-01', 'fría'), (2, 'Pan', 'P1', 3, NULL, '')"));
}

void tst_GuardStaleEdits::run(const QString& sql)
{
    QString error;
    QVERIFY2(m_server.run(sql, &error), qPrintable(error));
}

QStringList tst_GuardStaleEdits::articles()
{
    return m_server.rows(
        QStringLiteral("SELECT fldName, fldCode, printf('%.2f', fldQuantity) FROM tstStock ORDER BY pkyStock"));
}

void tst_GuardStaleEdits::writesAgainstWhatWasRead_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("stored");

    const QStringList untouched{"Agua|A1|10.50", "Pan|P1|3.00"};
    const QStringList renamed{"Agua mineral|A1|10.50", "Pan|P1|3.00"};
    const QString changedBy = Refused + "el registro 1 de 'Existencias' fue modificado por otro usuario "
                                        "(cambió '%1'): vuelva a cargarlo";

    QTest::newRow("as read") << update(renamed1(), read1()) << Saved << renamed;
    QTest::newRow("a number read written otherwise")
        << update(renamed1(), read1("Agua", "10.5")) << Saved << renamed;
    QTest::newRow("renamed meanwhile")
        << update(renamed1(), read1("Agua sin gas")) << changedBy.arg("Nombre") << untouched;
    QTest::newRow("stock taken meanwhile")
        << update(renamed1(), read1("Agua", "12.00")) << changedBy.arg("Cantidad") << untouched;
    QTest::newRow("notes changed meanwhile")
        << update(renamed1(), read1().replace(answeredNotes("fría"), answeredNotes("tibia")))
        << changedBy.arg("Notas") << untouched;
    QTest::newRow("a field not vouched for")
        << update(renamed1(), read1().replace("|'Agua'|", "||")) << Saved << renamed;
    QTest::newRow("a change relative to what is stored")
        << update(renamed1("fldQuantity - 4"), read1("Agua", "12.00")) << Saved
        << QStringList{"Agua mineral|A1|6.50", "Pan|P1|3.00"};
    QTest::newRow("no date read, none stored")
        << update("2|'Pan'|'P1'|4|''|''", "'2'|'Pan'|'P1'|'3.00'|''|''") << Saved
        << QStringList{"Agua|A1|10.50", "Pan|P1|4.00"};
    QTest::newRow("without expectations") << update(renamed1()) << Saved << renamed;
    QTest::newRow("a record gone meanwhile")
        << update("9|'Sal'|''|1|''|''", "'9'|'Sal'|''|'1.00'|''|''")
        << Refused + "el registro '9' de 'Existencias' no existe" << untouched;
    QTest::newRow("expected with a condition")
        << update("0|'Agua'|'A1'|1|''|''", read1(), "pkyStock = 1")
        << Refused + "Una modificación de 'Existencias' con condición no lleva estado esperado" << untouched;
    QTest::newRow("expected of other fields")
        << update(renamed1(), "'1'|'Agua'")
        << Refused + "La fila 1 de 'Existencias': el estado esperado trae 2 valores para 6 campos" << untouched;

    const QString countFields = "pkyStock,fldQuantity";
    const auto counted = [&](const QString& where, const QString& rows) {
        return NKTestClient::actionRequest({NKTestClient::section(
            "RuradaDBUpdate", Form,
            {{"Table", Table}, {"Fields", countFields}, {"Log", "1"}, {"Where", where}, {"ExactRows", rows},
             {"Values", "0|fldQuantity - 1"}})});
    };
    QTest::newRow("exactly the records named")
        << counted("pkyStock IN (1, 2) AND fldQuantity >= 1", "2") << Saved
        << QStringList{"Agua|A1|9.50", "Pan|P1|2.00"};
    QTest::newRow("fewer records than named")
        << counted("pkyStock IN (1, 2) AND fldQuantity >= 5", "2")
        << Refused + "la modificación de 'Existencias' debía cambiar 2 registros y encontró 1: otro usuario los "
                     "cambió; vuelva a cargarlos"
        << untouched;
    QTest::newRow("a key that names no record")
        << update("NULL|'Sal'|''|1|''|''", QString(), QString(), "1")
        << Refused + "la modificación de 'Existencias' debía cambiar 1 registros y encontró 0: otro usuario los "
                     "cambió; vuelva a cargarlos"
        << untouched;

    QTest::newRow("a guard's reason as written")
        << update(renamed1("fldQuantity - 20"))
        << Refused + "no hay existencias suficientes del artículo: vuelva a cargar" << untouched;
    QTest::newRow("a unique code, updated")
        << update("1|'Agua'|'P1'|10.50|'2021-03-01'|" + writtenNotes("fría"))
        << Refused + "ya existe en 'Existencias' un registro con el mismo 'Código de Barras': vuelva a cargar"
        << untouched;
    QTest::newRow("a unique code, inserted")
        << NKTestClient::actionRequest({NKGuardTestServer::newRecords(Form, Table, Fields, {"NULL|'Leche'|'A1'|1|''|''"})})
        << Refused + "ya existe en 'Existencias' un registro con el mismo 'Código de Barras': vuelva a cargar"
        << untouched;
}

void tst_GuardStaleEdits::writesAgainstWhatWasRead()
{
    QFETCH(QString, document);
    QFETCH(QString, refusal);
    QFETCH(QStringList, stored);
    QCOMPARE(m_server.refusal(document), refusal);
    QCOMPARE(articles(), stored);
}

QTEST_GUILESS_MAIN(tst_GuardStaleEdits)
#include "tst_guardstaleedits.moc"
