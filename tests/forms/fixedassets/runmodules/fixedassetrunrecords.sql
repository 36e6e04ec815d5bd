-- Records of the depreciation and value-update runs' tests, on top of the
-- inventory's, the accounting forms' and the stock movements' entries'
-- records (November and December 2026 open, January 2027 not). The
-- revaluation currency is the accounting currency itself, so that the
-- runs' conversions keep their amounts; inflation goes to account 512.
-- Families: furniture (12 months), vehicles (12 months, other accounts),
-- land (no depreciation time) and buildings (not depreciated, updated).
-- Furniture of the head office: depreciated by 1150, new, depreciated to
-- its last unit, and with a book value of 0.5. A vehicle with a book value
-- of 0.5 on its own, a lot of land. Buildings of Santa Cruz worth 1000
-- and 500 whose revaluation-currency figures grew by a tenth; deposits of
-- Cochabamba that rose by 10 and fell by 10; sheds of Tarija unchanged.
INSERT INTO agnCompany (pkyCompany, fldName, fldIsClient, fldIsSupplier)
VALUES (1, 'Empresa Propia', 0, 0);
INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Santa Cruz', 'Calle Sucre 20'),
    (3, 1, 'Sucursal Cochabamba', 'Av. Heroínas 5'), (4, 1, 'Sucursal Tarija', 'Calle Colón 9');
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldIsEmployee)
VALUES (1, 'Ana', 'Quispe', 1);

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1201, 'Muebles y Enseres', 1, '', NULL, 1, 110),
    (1202, 'Vehiculos', 1, '', NULL, 1, 110),
    (1203, 'Terrenos', 1, '', NULL, 1, 110),
    (1204, 'Edificios', 1, '', NULL, 1, 110),
    (1209, 'Depreciacion Acumulada Muebles', 1, '', NULL, 0, 110),
    (1210, 'Depreciacion Acumulada Vehiculos', 1, '', NULL, 0, 110),
    (1211, 'Depreciacion Acumulada Terrenos', 1, '', NULL, 0, 110),
    (1212, 'Depreciacion Acumulada Edificios', 1, '', NULL, 0, 110),
    (3105, 'Revalorizacion Muebles', 1, '', NULL, 0, 310),
    (3106, 'Revalorizacion Edificios', 1, '', NULL, 0, 310),
    (5105, 'Depreciacion Muebles', 1, '', NULL, 0, 510),
    (5106, 'Depreciacion Vehiculos', 1, '', NULL, 0, 510),
    (5107, 'Depreciacion Terrenos', 1, '', NULL, 0, 510),
    (5108, 'Depreciacion Edificios', 1, '', NULL, 0, 510);
INSERT INTO fxaFixedAssetsConfig (pkyFixedAssetsConfig, codOutstandingAccount, codRevaluationCurrency,
    codInflationAccount)
VALUES (1, 1201, 1, 512);

INSERT INTO fasFixedAssetCategory (pkyFixedAssetCategory, fldName, fldLevel, codAccount,
    codAccumulatedDepreciationAccount, codDepreciationAccount, codRevaluationAccount, fldIsDepreciated,
    fldDepreciationTime, txtDescription)
VALUES
    (1, 'Muebles', 1, 1201, 1209, 5105, 3105, 1, 12, ''),
    (2, 'Vehiculos', 1, 1202, 1210, 5106, 3105, 1, 12, ''),
    (3, 'Terrenos', 1, 1203, 1211, 5107, 3105, 1, 0, ''),
    (4, 'Edificios', 1, 1204, 1212, 5108, 3106, 0, 240, '');
INSERT INTO fasFixedAssetClassification (pkyFixedAssetClassification, codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 1, NULL, NULL, NULL), (2, 2, NULL, NULL, NULL), (3, 3, NULL, NULL, NULL), (4, 4, NULL, NULL, NULL);

INSERT INTO fasFixedAsset (pkyFixedAsset, fldName, codFamily, codCompanyBranch, codEmployeeResponsible,
    fldFactoryKey, fldAlternativeKey, fldWarranty, fldValue, fldRevaluationCurrencyValue,
    fldAccumulatedRevaluationValue, fldAccumulatedDepreciationValue, fldUpdatedAccumulatedDepreciationValue,
    fldYearDepreciationValue, fldUpdateValue, fldOriginalValue, fldIncomingDate, sysEnabled)
VALUES
    (9, 'Escritorio antiguo', 1, 1, 1, 'F-9', 'A-9', 30, 1200, 1200, 0, 1150, 1150, 50, 0, 1200, '2026-10-01', 1),
    (10, 'Escritorio nuevo', 1, 1, 1, 'F-10', 'A-10', 30, 1200, 1200, 0, 0, 0, 0, 0, 1200, '2026-10-01', 1),
    (11, 'Estante depreciado', 1, 1, 1, 'F-11', 'A-11', 30, 1200, 1200, 0, 1199, 1199, 0, 0, 1200, '2026-10-01', 1),
    (13, 'Silla casi depreciada', 1, 1, 1, 'F-13', 'A-13', 30, 1200, 1200, 0, 1199.5, 1199.5, 0, 0, 1200,
     '2026-10-01', 1),
    (21, 'Bicicleta', 2, 1, 1, 'F-21', 'A-21', 30, 1200, 1200, 0, 1199.5, 1199.5, 0, 0, 1200, '2026-10-01', 1),
    (31, 'Lote', 3, 1, 1, 'F-31', 'A-31', 30, 5000, 5000, 0, 0, 0, 0, 0, 5000, '2026-10-01', 1),
    (40, 'Galpón', 4, 2, 1, 'F-40', 'A-40', 30, 1000, 1100, 0, 300, 330, 0, 1, 1000, '2026-10-01', 1),
    (41, 'Oficina', 4, 2, 1, 'F-41', 'A-41', 30, 500, 550, 0, 100, 110, 0, 1, 500, '2026-10-01', 1),
    (50, 'Depósito A', 4, 3, 1, 'F-50', 'A-50', 30, 1000.5, 1010.75, 0.25, 0, 0, 0, 1, 1000.5, '2026-10-01', 1),
    (51, 'Depósito B', 4, 3, 1, 'F-51', 'A-51', 30, 1000, 990, 0, 0, 0, 0, 1, 1000, '2026-10-01', 1),
    (60, 'Galpón Tarija', 4, 4, 1, 'F-60', 'A-60', 30, 800, 800, 0, 80, 80, 0, 1, 800, '2026-10-01', 1),
    (61, 'Tinglado', 4, 4, 1, 'F-61', 'A-61', 30, 300, 300, 0, 0, 0, 0, 1, 300, '2026-10-01', 1);
INSERT INTO fasFixedAssetMovement (pkyFixedAssetMovement, fldDate, codType, codFixedAsset, codBranch, codPerson,
    fldDocumentNumber, fldValue, txtDescription)
SELECT pkyFixedAsset, '2026-10-01', 1, pkyFixedAsset, codCompanyBranch, 1, 'AF-' || pkyFixedAsset, fldValue, ''
FROM fasFixedAsset;
-- October 2026 is open too: a run of it finds November's as a later one.
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
VALUES (20, 2, 2026, 10, 0, 1);
