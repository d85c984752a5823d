// Texts of the operating-mode and RC-system presets in both builds.
#include "Presets.h"

namespace presets {

// Designated initializers must name the members in the order PresetsText declares them, so a new
// text goes into the same place in the struct and in both tables. A member left out becomes a null
// pointer, which ModeQuestion or HintText would pass on as a caption or message. The entries point
// at string literals, which last for the whole program, so a BoxText can keep them without owning
// anything.
const PresetsText kPresetsTextEn = {
    .questionCaption = L"Reset settings to new mode?",
    .questionVGov = L"Preset settings to new mode Ext. Gov.?",
    .questionGov = L"Preset settings to new mode Gov. Heli?",
    .questionGovStoreCaption = L"Resettig teached Gov. Store values",
    .questionGovStore = L"Do you really want to reset Gov.-Store-Mode?",
    .questionGlider = L"Preset settings to new mode Glider (Plane)?",
    .questionMotor = L"Preset settings to new mode Motor (Plane)?",
    .questionF3A = L"Preset settings to new mode F3A (Plane)?",
    .freeCaption = L"Free parameter setting",
    .freeMessage = L"Attention!! This setting can be dagerous, if you are not sure to set this, please don't",
    .heliHintCaption = L"Throttle activation and full position",
    .heliHint = L"Please perform a Mode Setup to assign your stick (zero and full throttle) values to the ESC",
    .gliderHintCaption = L"Brake activation position",
    .planeHint = L"Please perform a Mode Setup to assign your exact stick/brake-pos values to the ESC",
    .recommendCaption = L"Empfehlung",
    .recommendation = L"We recommend the usage of Zelto-Gov. instead of an external governor because:\nESC keeps "
                      L"cooler\nRPM will be more constant without tuning",
    .noModeCaption = L"No mode set, no stickvalues set!",
    .noModeNotice = L"We recommend a Mode-Setup first to assign your exact stick values to the ESC!",
    .rcSystemTitle = L"RC-System",
};

// PresetsTextFor returns this table for Language::German and the English table for every other
// language. Adjacent wide literals, as in freeMessage and recommendation, are joined into one
// string at compile time, and the \n inside recommendation marks line breaks. freeCaption,
// recommendCaption and rcSystemTitle hold the same text in both tables.
const PresetsText kPresetsTextDe = {
    .questionCaption = L"Rücksetzen aller Einstellungen auf neuen Modus?",
    .questionVGov = L"Rücksetzen aller Einstellungen auf Modus1 Ext. Gov.?",
    .questionGov = L"Rücksetzen aller Einstellungen auf Modus2: Zelto Gov. ?",
    .questionGovStoreCaption = L"Rücksetzen/Neulernen des Gov. Store Modes",
    .questionGovStore = L"Wollen Sie wirklich beim nächsten Flug Gov. Store Mode3 einlernen?",
    .questionGlider = L"Rücksetzen der Werte auf E-Segler Grundeinstellung?",
    .questionMotor = L"Rücksetzen der Werte auf Modus5 Flächenmodell Motor?",
    .questionF3A = L"Rücksetzen der Werte auf Modus6 Flächenmodell Motor F3A?",
    .freeCaption = L"Free parameter setting",
    .freeMessage = L"Achtung!! Diese Einstellung kann sehr gefährlich sein, wenn Sie sich nicht ganz sicher sind was "
                   L"sie tun, sollten sie diese Einstellungmöglicheiten meiden!",
    .heliHintCaption = L"Knüppelwege",
    .heliHint = L"Bitte führen Sie vor Änderungen mit diesem Tool zuerst eine Modus Programmierung über den Sender "
                L"durch um dem Regler Knüppel und andere Werte mitzuteilen",
    .gliderHintCaption = L"Bremsweg und Bremspunkt Knüppel",
    .planeHint = L"Bitte führen sie immer zuerst eine Modusprogrammierung(über Sender) durch um ihre Bremsstellung "
                 L"Gaswerte etc. dem Regler mitzuteilen",
    .recommendCaption = L"Empfehlung",
    .recommendation = L"Wir empfehlen die Verwendung der Zelto-Regelung anstatt einer externen Regelung aus folgenden "
                      L"Gründen:\nDer Regler kann den aktiven Freilauf deutlich besser einsetzten unbleibt deutlich "
                      L"kälter\nDie Drehzahlkonstanz ist bei Zelto-Regelung besser",
    .noModeCaption = L"Achtung! Es wurde noch nie ein Modus Setup gemacht!",
    .noModeNotice = L"Wir empfehlen zwingend eine Modusprogrammierung durchzuführen damit Ihre exakten Knüppel und "
                    L"Anlagen-Daten dem Regler bekannt sind!",
    .rcSystemTitle = L"RC-System",
};

}  // namespace presets
