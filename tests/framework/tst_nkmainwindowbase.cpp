#include "NKTestComponent.h"
#include "NKTestMainWindow.h"

#include <QtTest>

#include <memory>

namespace {

// The test host with its map of loaded forms within reach, as the client
// panel and the test host change it.
class MapHost : public NKTestMainWindow
{
public:
    using ComponentMap = NKMainWindowBase::ComponentMap;
    using Map = ComponentMap::Map;
    ComponentMap& forms() { return _componentMap; }
};

} // namespace

class tst_NKMainWindowBase : public QObject
{
    Q_OBJECT

private slots:
    void lookUpsFollowEveryChange();
    void formsAreFoundAsTheyComeAndGo();
};

// Every change of the map of loaded forms reaches its look-ups by name: a
// form added, replaced under its name, removed, and all cleared; read in
// order, the map holds what the look-ups find.
void tst_NKMainWindowBase::lookUpsFollowEveryChange()
{
    MapHost host;
    NKTestComponent first(QStringLiteral("FormFirst"), NKComponentBase::Register);
    NKTestComponent second(QStringLiteral("FormSecond"), NKComponentBase::Register);
    NKTestComponent other(QStringLiteral("FormOther"), NKComponentBase::Register);
    MapHost::ComponentMap& forms = host.forms();
    const auto agrees = [&forms] {
        const MapHost::Map& map = forms;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (forms.value(it.key()) != it.value() || !forms.contains(it.key()))
                return false;
        }
        return true;
    };

    forms.insert(QStringLiteral("FormSecond"), &second);
    forms.insert(QStringLiteral("FormFirst"), &first);
    QCOMPARE(forms.value(QStringLiteral("FormFirst")), &first);
    QCOMPARE(forms.value(QStringLiteral("FormSecond")), &second);
    QCOMPARE(static_cast<const MapHost::Map&>(forms).keys(),
             QStringList({QStringLiteral("FormFirst"), QStringLiteral("FormSecond")}));
    QCOMPARE(forms.values(), QList<NKComponentBase*>({&first, &second}));
    QVERIFY(agrees());

    forms.insert(QStringLiteral("FormFirst"), &other);
    QCOMPARE(forms.value(QStringLiteral("FormFirst")), &other);
    QCOMPARE(static_cast<const MapHost::Map&>(forms).size(), 2);
    QVERIFY(agrees());

    QCOMPARE(forms.remove(QStringLiteral("FormFirst")), 1);
    QCOMPARE(forms.remove(QStringLiteral("FormFirst")), 0);
    QVERIFY(!forms.contains(QStringLiteral("FormFirst")));
    QCOMPARE(forms.value(QStringLiteral("FormFirst")), nullptr);
    QCOMPARE(forms.value(QStringLiteral("FormSecond")), &second);
    QVERIFY(agrees());

    forms.clear();
    QVERIFY(!forms.contains(QStringLiteral("FormSecond")));
    QCOMPARE(forms.value(QStringLiteral("FormSecond")), nullptr);
    QVERIFY(static_cast<const MapHost::Map&>(forms).isEmpty());
    QVERIFY(forms.begin() == forms.end());
}

// Forms ask the host for each other by name: a form registered is found at
// once, one forgotten no longer, and names differ by their case.
void tst_NKMainWindowBase::formsAreFoundAsTheyComeAndGo()
{
    MapHost host;
    NKTestComponent* asking = host.addTestComponent(QStringLiteral("FormAsking"), NKComponentBase::Register);
    QCOMPARE(host.findComponent(QStringLiteral("FormAsked")), nullptr);
    NKTestComponent* asked = host.addTestComponent(QStringLiteral("FormAsked"), NKComponentBase::Register);
    QCOMPARE(host.findComponent(QStringLiteral("FormAsked")), asked);
    QCOMPARE(host.findComponent(QStringLiteral("formasked")), nullptr);
    host.removeTestComponent(asked);
    QCOMPARE(host.findComponent(QStringLiteral("FormAsked")), nullptr);
    QCOMPARE(host.findComponent(QStringLiteral("FormAsking")), asking);
}

QTEST_MAIN(tst_NKMainWindowBase)
#include "tst_nkmainwindowbase.moc"
