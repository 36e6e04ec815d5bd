#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKMaintenanceClient.h"
#include "NKMovementSteps.h"
#include "NKTestMainWindow.h"
#include "NKTestMaintenanceService.h"
#include "ScreenshotTestSupport.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// A stored movement hands its lines to the maintenance service: the form
// passes each line to the host, whose maintenance client signs it and posts
// it over HTTPS to a service in Python that checks the signature itself.
// Ingresses post code, name and quantity; egresses only warn through the
// client; transfers send nothing; the button works once per opening.
class tst_FormItemMovementMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void groupOnlyForStoredMovementsWithAService();
    void ingressPostsEachLineOnce();
    void egressAndTransferPostNothing_data();
    void egressAndTransferPostNothing();

private:
    void startService(const QStringList& answers);
    // Saves a movement of that type with the lines (item, quantity, unit
    // cost) and opens it again as a stored one.
    void storeAndOpen(const QString& type, const QString& source, const QString& target,
                      const QList<QStringList>& lines);
    QStringList postedItems() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    std::unique_ptr<NKMovementSteps> _steps;
    NKTestMaintenanceService _service;
    std::unique_ptr<NKMaintenanceClient> _client;
    QStringList _clientLog;
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
    QGroupBox* _group = nullptr;
    QPushButton* _button = nullptr;
};

void tst_FormItemMovementMaintenance::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _movement = NKMovementSteps::openMovement(*_session, &error);
    QVERIFY2(_movement, qPrintable(error));
    _lines = _session->form("FormItemMovementDetail");
    _group = _movement->findChild<QGroupBox*>("gbxFracctal");
    _button = _movement->findChild<QPushButton*>("pbtFracctal");
    QVERIFY(_group && _button);
    // Shown as the user sees it, so that its button can be pressed.
    _movement->resize(900, 600);
    _movement->show();
    QVERIFY(QTest::qWaitForWindowExposed(_movement));
    _steps = std::make_unique<NKMovementSteps>(*_session, _movement, _lines);
}

void tst_FormItemMovementMaintenance::init()
{
    _session->clearRecords();
    _clientLog.clear();
}

void tst_FormItemMovementMaintenance::cleanup()
{
    _session->host().setMaintenanceService(QString(), {});
    _client.reset();
    _service.stop();
}

void tst_FormItemMovementMaintenance::cleanupTestCase()
{
    _movement = nullptr;
    _lines = nullptr;
    _steps.reset();
    _session.reset();
}

void tst_FormItemMovementMaintenance::startService(const QStringList& answers)
{
    QString error;
    QVERIFY2(_service.start(answers, &error), qPrintable(error));
    _client = std::make_unique<NKMaintenanceClient>(_service.credentials(), &_session->host());
    _client->setParent(nullptr);
    connect(_client.get(), &NKMaintenanceClient::addLogEntry, this,
            [this](const QString& text, int) { _clientLog << text; });
    NKMaintenanceClient* client = _client.get();
    _session->host().setMaintenanceService(NKTestMaintenanceService::id(),
                                           [client](int kind, const QStringList& item) {
                                               return client->postItem(kind, item);
                                           });
}

void tst_FormItemMovementMaintenance::storeAndOpen(const QString& type, const QString& source,
                                                   const QString& target, const QList<QStringList>& lines)
{
    const QString concept = type == "1" ? "2" : type == "2" ? "4" : "";
    QVERIFY(_steps->start(type, source, target, concept));
    // A new movement has no stored lines to send.
    QVERIFY(_group->isHidden());
    for (const QStringList& line : lines)
        QVERIFY(_steps->addLine(line.value(0), line.value(1), line.value(2)));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(_steps->open(_steps->lastMovement(), lines.size()));
}

QStringList tst_FormItemMovementMaintenance::postedItems() const
{
    QStringList items;
    for (const QJsonObject& request : _service.recordedRequests()) {
        const QJsonObject item = request.value("item").toObject();
        items << QStringLiteral("%1|%2|%3|%4")
                     .arg(request.value("signature").toString(), item.value("code").toString(),
                          item.value("field_1").toString(), item.value("stock").toString());
    }
    return items;
}

void tst_FormItemMovementMaintenance::groupOnlyForStoredMovementsWithAService()
{
    // Without an identity of the service the group stays hidden.
    storeAndOpen("1", "", "1", {{"101", "1", "4"}});
    QVERIFY(_group->isHidden());
    startService({});
    QVERIFY(_steps->open(_steps->lastMovement(), 1));
    QVERIFY(!_group->isHidden());
    QVERIFY(_button->isEnabled());
    QCOMPARE(_group->title(), QStringLiteral("Interfaz Fracctal"));
    QCOMPARE(_button->text(), QStringLiteral("Enviar a Fracctal"));
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 2);
    auto* target = _movement->findChild<DKForeignTextField*>("xftTargetWarehouse");
    QTRY_COMPARE(target->status(), DKForeignTextField::Valid);
    _movement->resize(900, 600);
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormItemMovementFracttal.png")));
}

void tst_FormItemMovementMaintenance::ingressPostsEachLineOnce()
{
    startService({"accept", "accept"});
    storeAndOpen("1", "", "1", {{"101", "2", "3"}, {"102", "5", "1"}});
    QVERIFY(_button->isEnabled());
    QTest::mouseClick(_button, Qt::LeftButton);
    // In the order the stored lines show, each signed, with the quantity
    // as stored.
    const QStringList posted{"valid|101|Gaseosa Cola|2.0000", "valid|102|Agua, sin gas|5.0000"};
    QCOMPARE(postedItems(), posted);
    QCOMPARE(_clientLog, (QStringList{"Item ingresado correctamente a Fracttal. Código '101'. Nombre 'Gaseosa Cola'.",
                                      "Item ingresado correctamente a Fracttal. Código '102'. Nombre 'Agua, sin gas'."}));
    // Once per opening.
    QVERIFY(!_button->isEnabled());
    QTest::mouseClick(_button, Qt::LeftButton);
    QCOMPARE(postedItems(), posted);
}

void tst_FormItemMovementMaintenance::egressAndTransferPostNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("warnings");
    // An egress names an item the service should know: the host's client
    // only warns.
    QTest::newRow("egress") << "2" << ""
                            << QStringList{"Item que se desea usar no ha sido creado en Fracttal. Código '101'. "
                                           "Nombre ''."};
    QTest::newRow("transfer") << "3" << "2" << QStringList{};
}

void tst_FormItemMovementMaintenance::egressAndTransferPostNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, target);
    QFETCH(QStringList, warnings);
    startService({"accept"});
    storeAndOpen(type, "1", target, {{"101", "1", ""}});
    QVERIFY(_button->isEnabled());
    QTest::mouseClick(_button, Qt::LeftButton);
    QVERIFY(!_button->isEnabled());
    QVERIFY(_service.recordedRequests().isEmpty());
    QCOMPARE(_clientLog, warnings);
}

QTEST_MAIN(tst_FormItemMovementMaintenance)
#include "tst_formitemmovementmaintenance.moc"
