#include "DKDetailView.h"

DKDetailView::DKDetailView(QWidget* parent)
    : QTableView(parent)
{
}
