-- Records of the fixed-asset forms' tests: the company's branches and an
-- employee, brands with their models, the categories of the four levels
-- (keys chosen so that text and number order differ), the stored paths of
-- the classification, and assets of two families and two branches with
-- their acquisitions: one acquired late, one disabled, one of a family not
-- depreciated, one not subject to value updates.

INSERT INTO agnCompany (pkyCompany, fldName, fldIsClient, fldIsSupplier)
VALUES (1, 'Empresa Propia', 0, 0);
INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Santa Cruz', 'Calle Sucre 20');
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldIsEmployee)
VALUES (1, 'Ana', 'Quispe', 1), (2, 'Luis', 'Pérez', 1);

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1201, 'Muebles y Enseres', 1, '', NULL, 1, NULL),
    (1202, 'Equipos de Computacion', 1, '', NULL, 1, NULL),
    (1209, 'Depreciacion Acumulada', 1, '', NULL, 0, NULL),
    (3105, 'Reserva por Revalorizacion', 1, '', NULL, 0, NULL),
    (5105, 'Depreciacion de Activos', 1, '', NULL, 0, NULL);

INSERT INTO invBrand (pkyBrand, fldBrandName) VALUES (1, 'Andina'), (2, 'Toyota');
INSERT INTO invBrandModel (pkyBrandModel, fldBrandModelName) VALUES (1, 'Clásica'), (2, 'Hilux');

INSERT INTO fasFixedAssetCategory (pkyFixedAssetCategory, fldName, fldLevel, codAccount,
    codAccumulatedDepreciationAccount, codDepreciationAccount, codRevaluationAccount, fldIsDepreciated,
    fldDepreciationTime, txtDescription)
VALUES
    (1, 'Muebles', 1, 1201, 1209, 5105, 3105, 1, 120, ''),
    (2, 'Computación', 1, 1202, 1208, 5106, 3106, 1, 48, ''),
    (10, 'Terrenos', 1, 1203, 1207, 5107, 3107, 0, 0, ''),
    (11, 'Escritorios', 2, NULL, NULL, NULL, NULL, 1, 120, ''),
    (12, 'Sillas', 2, NULL, NULL, NULL, NULL, 1, 120, ''),
    (13, 'Portátiles', 2, NULL, NULL, NULL, NULL, 1, 48, ''),
    (21, 'Madera', 3, NULL, NULL, NULL, NULL, 1, 120, ''),
    (22, 'Metal', 3, NULL, NULL, NULL, NULL, 1, 120, ''),
    (31, 'Ejecutivo', 4, NULL, NULL, NULL, NULL, 1, 120, '');
INSERT INTO fasFixedAssetClassification (pkyFixedAssetClassification, codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 1, 11, 21, 31), (2, 1, 12, NULL, NULL), (3, 2, 13, NULL, NULL);

INSERT INTO fasFixedAsset (pkyFixedAsset, fldName, codFamily, codSubFamily, codGroup, codSubGroup, codBrand,
    codEmployeeResponsible, fldFactoryKey, fldAlternativeKey, fldBarcode, fldWarranty, codBrandModel,
    codCompanyBranch, fldValue, fldRevaluationCurrencyValue, fldAccumulatedRevaluationValue,
    fldAccumulatedDepreciationValue, fldUpdatedAccumulatedDepreciationValue, fldUpdateValue, fldOriginalValue,
    fldIncomingDate, fldRemovalDate, sysEnabled)
VALUES
    (1, 'Escritorio gerencial', 1, 11, 21, 31, 1, 1, 'ESC-100', 'A-001', '7701001', 365, 1,
     1, 1200, 500, 20, 300, 310, 1, 1200, '2026-01-05', '2026-01-05', 1),
    (2, 'Portátil contabilidad', 2, 13, NULL, NULL, 2, 2, 'LT-450', 'A-002', '7701002', 730, 2,
     2, 9600, 4000, 0, 1200, 1200, 1, 9600, '2026-06-01', '2026-06-01', 1),
    (3, 'Silla de espera', 1, 12, NULL, NULL, NULL, 1, 'SL-1', 'A-003', '7701003', 30, NULL,
     2, 150.50, 60, 0, 0, 0, 0, 150.50, '2026-03-10', '2026-03-10', 1),
    (4, 'Lote de la planta', 10, NULL, NULL, NULL, NULL, 1, 'TR-1', 'A-004', NULL, 0, NULL,
     1, 50000, 20000, 0, 0, 0, 1, 50000, '2026-02-01', '2026-02-01', 1),
    (5, 'Escritorio dado de baja', 1, 11, NULL, NULL, NULL, 1, 'ESC-100', 'A-005', '7701005', 0, NULL,
     1, 800, 300, 0, 0, 0, 1, 800, '2026-01-05', '2026-01-05', 0),
    (6, 'Mesa de reuniones', 1, 11, 22, NULL, NULL, 2, 'MS-9', 'A-006', '7701006', 0, NULL,
     1, 3000, 1200, 0, 0, 0, 1, 3000, '2026-12-20', '2026-12-20', 1);
INSERT INTO fasFixedAssetMovement (pkyFixedAssetMovement, fldDate, codType, codFixedAsset, codBranch, codPerson,
    fldDocumentNumber, fldValue, txtDescription)
VALUES
    (1, '2026-01-05', 1, 1, 1, 1, 'AF-1', 1200, ''),
    (2, '2026-06-01', 1, 2, 2, 2, 'AF-2', 9600, ''),
    (3, '2026-03-10', 1, 3, 2, 1, 'AF-3', 150.50, ''),
    (4, '2026-02-01', 1, 4, 1, 1, 'AF-4', 50000, ''),
    (5, '2026-01-05', 1, 5, 1, 1, 'AF-5', 800, ''),
    (6, '2026-12-20', 1, 6, 1, 2, 'AF-6', 3000, ''),
    (7, '2026-02-01', 3, 1, 1, 2, 'AF-7', 0, '');
