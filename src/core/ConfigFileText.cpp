/*
 * Texts for loading and saving configuration files. One set is shared by both languages for the
 * dialogs and boxes; an English and a German set hold the reasons, which ConfigFileReason fills
 * with printf-style arguments. Each placeholder must match what ConfigFileReason passes: %u for a
 * line number or an offset, %ld for the file size and %s for the system's error text. hexConflict
 * takes the line first and the offset second, and hexNoEnd takes no argument at all.
 */
#include "ConfigFile.h"

// The filter alternates a description and its patterns, separated by '|', with ';' between the
// patterns of one entry. Dropping or adding a '|' would shift every later description onto a
// pattern.
const ConfigFileCommonText kConfigFileCommonText = {
    .fileIdentity = L"qcf-File",
    .fileSerial = L"File(no ESC connect)",
    .openTitle = L"Open Zelto Config-File",
    .saveTitle = L"Testing save file dialog",
    .defaultSaveName = L"unnamed.qcf",
    // Linux file filters are case-sensitive: upper-case names are listed too.
    .filter = L"QCF files (*.qcf)|*.qcf;*.QCF| Hex files (*.hex)|*.hex;*.HEX| All files(*.*)|*.*",
    .boxCaption = L"Selected file",
    .openFailed = L"Can't open %s\nPath: %s\nName: %s",
};

// English reasons. loadRefused and saveFailed wrap a reason: the first %s is the full path and the
// second is the sentence ConfigFileReason produced, which is why most reasons start in lower case
// after the colon. The reasons that name the file's state begin with "Reason:".
const ConfigFileText kConfigFileTextEn = {
    .loadedStatus = L"Parameter loaded from paramterfile(.qcf)",
    .loadedInconsistent = L"These parameters fail the consistency check and cannot be written to the ESC!\n",
    .loadRefused = L"%s was not loaded: %s\nNothing was changed.",
    .saveFailed = L"%s was not saved: %s\nThe file was left as it was.",
    .readFailed = L"the file could not be read (%s)",
    .openReason = L"Reason: %s",
    .notRegular = L"Reason: it is not a regular file",
    .writeProtected = L"Reason: the file is write-protected",
    .readOnlyFileSystem = L"Reason: the file system is read-only",
    .wrongSize = L"the file holds %ld bytes, a configuration holds exactly 386",
    .notARecord = L"its 386 bytes are not an ESC configuration (wrong identifier)",
    .noRecord = L"the values shown are not an ESC configuration (wrong identifier)",
    .hexNotAtStart = L"it holds Intel HEX text that does not begin at its first byte (a byte-order mark or a "
                     L"blank line comes first)",
    .hexConflict = L"line %u gives byte %u of the configuration a value other than an earlier line",
    .hexNoStartCode = L"line %u is not an Intel HEX record",
    .hexNotHex = L"line %u holds a character that is not a hexadecimal digit",
    .hexLength = L"the byte count of line %u does not match its length",
    .hexChecksum = L"the checksum of line %u is wrong",
    .hexRecordType = L"line %u has an unknown record type",
    .hexExtendedAddress = L"line %u sets an address outside the configuration",
    .hexNoEnd = L"the end record is missing",
    .hexUncovered = L"no record holds byte %u of the configuration",
    .hexOutside = L"line %u holds data beyond the 386 bytes of a configuration",
    .hexAfterEnd = L"line %u follows the end record, where a configuration file ends",
    .writeFailed = L"writing failed (%s)",
};

// German reasons, with the same fields in the same order. Whichever set is chosen receives the
// same arguments, so every template here must use the same number, order and kind of placeholders
// as its English counterpart; a mismatch would make the formatter read the wrong argument.
const ConfigFileText kConfigFileTextDe = {
    .loadedStatus = L"Parameter aus Konfigurations-Datei(.qcf) geladen!",
    .loadedInconsistent = L"Diese Parameter bestehen die Konsistenzprüfung nicht und können nicht zum Regler "
                          L"geschrieben werden!\n",
    .loadRefused = L"%s wurde nicht geladen: %s\nEs wurde nichts geändert.",
    .saveFailed = L"%s wurde nicht gespeichert: %s\nDie Datei blieb unverändert.",
    .readFailed = L"die Datei konnte nicht gelesen werden (%s)",
    .openReason = L"Grund: %s",
    .notRegular = L"Grund: es ist keine normale Datei",
    .writeProtected = L"Grund: die Datei ist schreibgeschützt",
    .readOnlyFileSystem = L"Grund: das Dateisystem ist nur lesbar",
    .wrongSize = L"die Datei hat %ld Bytes, eine Konfiguration hat genau 386",
    .notARecord = L"ihre 386 Bytes sind keine Regler-Konfiguration (falsche Kennung)",
    .noRecord = L"die angezeigten Werte sind keine Regler-Konfiguration (falsche Kennung)",
    .hexNotAtStart = L"sie enthält Intel-HEX-Text, der nicht am ersten Byte beginnt (eine Byte-Order-Mark oder "
                     L"eine Leerzeile steht davor)",
    .hexConflict = L"Zeile %u gibt Byte %u der Konfiguration einen anderen Wert als eine frühere Zeile",
    .hexNoStartCode = L"Zeile %u ist kein Intel-HEX-Datensatz",
    .hexNotHex = L"Zeile %u enthält ein Zeichen, das keine Hexadezimalziffer ist",
    .hexLength = L"die Byteanzahl in Zeile %u passt nicht zu ihrer Länge",
    .hexChecksum = L"die Prüfsumme in Zeile %u ist falsch",
    .hexRecordType = L"Zeile %u hat einen unbekannten Datensatztyp",
    .hexExtendedAddress = L"Zeile %u setzt eine Adresse außerhalb der Konfiguration",
    .hexNoEnd = L"der Ende-Datensatz fehlt",
    .hexUncovered = L"kein Datensatz enthält Byte %u der Konfiguration",
    .hexOutside = L"Zeile %u enthält Daten jenseits der 386 Bytes einer Konfiguration",
    .hexAfterEnd = L"Zeile %u folgt auf den Ende-Datensatz, mit dem eine Konfigurations-Datei endet",
    .writeFailed = L"Schreiben fehlgeschlagen (%s)",
};
