#include "DKDetailHeader.h"
#include "DKDetailView.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

// Counts the headings the header asks for while it measures itself.
class CountingModel : public QStandardItemModel
{
public:
    CountingModel()
        : QStandardItemModel(3, 3)
    {
        setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"),
                                   QStringLiteral("Cantidad")});
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            ++headingsAsked;
        return QStandardItemModel::headerData(section, orientation, role);
    }
    mutable int headingsAsked = 0;
};

} // namespace

class tst_DKDetailHeader : public QObject
{
    Q_OBJECT

private slots:
    void measuresAgainOnlyWhatDecidesItsSize_data();
    void measuresAgainOnlyWhatDecidesItsSize();
};

// A detail grid's header measures its headings again when a heading changes
// or a section sized by its cells' contents gets another cell, never for a
// cell that decides nothing of its size (once it did for every cell written).
void tst_DKDetailHeader::measuresAgainOnlyWhatDecidesItsSize_data()
{
    QTest::addColumn<bool>("sizedByContents");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("measuresAgain");
    QTest::newRow("a cell's text") << false << false << false;
    QTest::newRow("a heading") << false << true << true;
    QTest::newRow("a cell of a section sized by its contents") << true << false << true;
}

void tst_DKDetailHeader::measuresAgainOnlyWhatDecidesItsSize()
{
    QFETCH(bool, sizedByContents);
    QFETCH(bool, heading);
    QFETCH(bool, measuresAgain);
    CountingModel model;
    DKDetailView grid;
    grid.setModel(&model);
    auto* header = qobject_cast<DKDetailHeader*>(grid.horizontalHeader());
    QVERIFY(header);
    QVERIFY(header->sectionsClickable());
    QVERIFY(header->highlightSections());
    if (sizedByContents)
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QSize before = header->sizeHint();
    const int widthBefore = header->sectionSize(0);
    model.headingsAsked = 0;

    const QString longer = QStringLiteral("Un texto bastante más largo que su encabezado");
    if (heading)
        model.setHeaderData(0, Qt::Horizontal, longer);
    else
        model.setData(model.index(1, 0), longer);
    QCOMPARE(header->sizeHint().height(), before.height());
    QCOMPARE(model.headingsAsked > 0, measuresAgain);
    if (sizedByContents)
        QTRY_VERIFY(header->sectionSize(0) > widthBefore);
}

QTEST_MAIN(tst_DKDetailHeader)
#include "tst_dkdetailheader.moc"
