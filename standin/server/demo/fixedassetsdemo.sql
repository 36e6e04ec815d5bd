-- Demo record of the fixed-assets configuration: assets not yet received
-- wait on the furniture account; values are updated in the inflation
-- currency (3) and post their inflation to its account.
INSERT INTO fxaFixedAssetsConfig (pkyFixedAssetsConfig, codOutstandingAccount, codRevaluationCurrency,
    codInflationAccount)
VALUES (1, 1201, 3, 5201);

-- The fixed assets' accounts: accumulated depreciation beside the assets,
-- its monthly expense and the revaluation of the assets.
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1209, 'Depreciacion Acumulada de Activos Fijos', 1, '', NULL, 0, 1200),
    (3105, 'Reserva por Revalorizacion de Activos', 1, '', NULL, 0, 3100),
    (5110, 'Depreciacion de Activos Fijos', 1, '', NULL, 0, 5100);

-- Two families with their accounts (furniture depreciated in 120 months,
-- computers in 48), their sub-families and groups, and the paths allowed
-- between them.
INSERT INTO fasFixedAssetCategory (pkyFixedAssetCategory, fldName, fldLevel, codAccount,
    codAccumulatedDepreciationAccount, codDepreciationAccount, codRevaluationAccount, fldIsDepreciated,
    fldDepreciationTime, txtDescription)
VALUES
    (1, 'Muebles y Enseres', 1, 1201, 1209, 5110, 3105, 1, 120, 'Mobiliario de oficina'),
    (2, 'Equipos de Computación', 1, 1202, 1209, 5110, 3105, 1, 48, ''),
    (11, 'Escritorios', 2, NULL, NULL, NULL, NULL, 1, 120, ''),
    (12, 'Sillas', 2, NULL, NULL, NULL, NULL, 1, 120, ''),
    (13, 'Portátiles', 2, NULL, NULL, NULL, NULL, 1, 48, ''),
    (21, 'Madera', 3, NULL, NULL, NULL, NULL, 1, 120, ''),
    (31, 'Ejecutivo', 4, NULL, NULL, NULL, NULL, 1, 120, '');
INSERT INTO fasFixedAssetClassification (pkyFixedAssetClassification, codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 1, 11, 21, 31), (2, 1, 12, NULL, NULL), (3, 2, 13, NULL, NULL);

-- Two assets in the register: a desk of the head office, depreciated for a
-- year, and a laptop of the Santa Cruz branch.
INSERT INTO fasFixedAsset (pkyFixedAsset, fldName, codFamily, codSubFamily, codGroup, codSubGroup, codBrand,
    codEmployeeResponsible, fldFactoryKey, fldAlternativeKey, fldBarcode, fldWarranty, codBrandModel,
    fldMaintenance, fldMaintenanceStartDate, fldMaintenanceEndDate, codCompanyBranch, codExchangeRate, fldValue,
    fldRevaluationCurrencyValue, fldAccumulatedDepreciationValue, fldUpdatedAccumulatedDepreciationValue,
    fldUpdateValue, fldOriginalValue, fldIncomingDate, fldRemovalDate, fldAccumulatedRevaluationValue,
    fldYearDepreciationValue, txtDescription)
VALUES
    (1, 'Escritorio gerencial', 1, 11, 21, 31, 1, 1, 'ESC-100', 'A-001', '7701001', 365, 1, 0, '2025-12-01',
     '2025-12-01', 1, NULL, 2400, 1000, 240, 240, 1, 2400, '2025-12-01', '2025-12-01', 0, 240, 'Escritorio de la gerencia'),
    (2, 'Portátil contabilidad', 2, 13, NULL, NULL, 2, 2, 'LT-450', 'A-002', '7701002', 730, NULL, 0, '2026-06-01',
     '2026-06-01', 2, NULL, 9600, 4000, 1200, 1200, 1, 9600, '2026-06-01', '2026-06-01', 0, 1200, '');
INSERT INTO fasFixedAssetMovement (pkyFixedAssetMovement, fldDate, codType, codFixedAsset, codBranch, codPerson,
    fldDocumentNumber, fldValue, txtDescription)
VALUES
    (1, '2025-12-01', 1, 1, 1, 1, 'AF-0001', 2400, 'Alta del escritorio gerencial'),
    (2, '2026-06-01', 1, 2, 2, 2, 'AF-0002', 9600, 'Alta del portátil de contabilidad');

-- The concept of the stock egress of an asset acquired out of stock.
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (804, 2, 'Alta de activo fijo', 1201, 0, '');

-- The depreciation run of the month before last, with its entry: the desk
-- depreciated by 20 and the laptop by 200, both already in their
-- accumulated depreciation. Last month waits to be depreciated and revalued.
INSERT INTO actAccountEntry (pkyAccountEntry, fldTransactionNumber, fldDocumentNumber, fldDate, codType,
    codExchangeRate, fldParentComponent, cosComponentKey, txtDescription)
VALUES (711, '', 'FAD--DEP-01', date('now', 'start of month', '-1 month', '-1 day'), 4, 1,
    'FormFixedAssetDepreciation', '1', 'Generado automáticamente por la depreciacion número : DEP-01
Depreciación mensual');
INSERT INTO actAccountEntryDetail (pkyAccountEntryDetail, codAccountEntry, codAccount, fldDebit, fldCredit)
VALUES (7111, 711, 5110, 220, 0), (7112, 711, 1209, 0, 220);
INSERT INTO fasFixedAssetDepreciation (pkyFixedAssetDepreciation, fldDocumentNumber, fldDate, codFamily,
    codCompanyBranch, codExpensesConcept, codProductionProjection, codExchangeRate, codAccountEntry, txtDescription)
VALUES (1, 'DEP-01', date('now', 'start of month', '-1 month', '-1 day'), NULL, NULL, NULL, NULL, 1, 711,
    'Depreciación mensual');
INSERT INTO fasFixedAssetDepreciationDetail (pkyFixedAssetDepreciationDetail, codFixedAssetDepreciation,
    codFixedAsset, fldAmount, fldAccumulatedDepreciationValue, fldUpdatedAmount)
VALUES (1, 1, 1, 20, 240, 8.51), (2, 1, 2, 200, 1200, 85.11);
