#include "StandinCatalogLog.h"

Q_LOGGING_CATEGORY(lcStandinCatalog, "dolvan.standin.catalog", QtInfoMsg)
