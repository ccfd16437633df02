// The installer flow: start, choice of state, Install, Installed, Open and Uninstall.
// Every run performs one action and gives exit code 0 (done or declined) or 1 (after
// exactly one error box).
#include "installer.h"

namespace installer {

void TextOutsideLatin1();  // never defined: calling it stops a constant evaluation

namespace {

using sys::WCHAR;

// The box texts are stored one byte per character, half the room of 16-bit units: every
// character of them is one of the first 256 code points (Latin-1), whose UTF-16 unit is
// that byte zero-extended. Ask widens a text and the caption into static buffers just
// before the box shows them. Latin1 checks each character and the length while compiling.
constexpr unsigned kBoxTextUnits = 320;

template <decltype(sizeof 0) N>
struct Latin1Text {
    unsigned char bytes[N];
    constexpr operator const unsigned char*() const { return bytes; }
};

template <decltype(sizeof 0) N>
constexpr Latin1Text<N> Latin1(const char16_t (&text)[N]) {
    static_assert(N <= kBoxTextUnits, "a box text longer than the buffer it is widened into");
    Latin1Text<N> narrow{};
    for (decltype(sizeof 0) i = 0; i < N; ++i) {
        if (text[i] > 0xFF) TextOutsideLatin1();
        narrow.bytes[i] = static_cast<unsigned char>(text[i]);
    }
    return narrow;
}

constexpr auto kCaption = Latin1(u"Valdoranta CRM · Windows");

constexpr sys::UINT kErrorBox = 0x10;          // MB_ICONERROR
constexpr sys::UINT kInstallQuestion = 0x21;   // MB_OKCANCEL | MB_ICONQUESTION
constexpr sys::UINT kInstallComplete = 0x44;   // MB_YESNO | MB_ICONINFORMATION
constexpr sys::UINT kInstalledMenu = 0x23;     // MB_YESNOCANCEL | MB_ICONQUESTION
constexpr sys::UINT kUninstallQuestion = 0x134;  // MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2
constexpr sys::UINT kUninstalledBox = 0x40;    // MB_ICONINFORMATION
constexpr int kMenuNo = 7;                     // IDNO

constexpr auto kComFailed = Latin1(u"No se pudo inicializar Windows.");
constexpr auto kNoUserFolder = Latin1(u"No se encontró la carpeta de aplicaciones del usuario.");
constexpr auto kPathTooLong = Latin1(u"La ruta del usuario es demasiado larga.");
constexpr auto kFolderOccupied = Latin1(u"La ruta de instalación ya está ocupada.");
constexpr auto kAskInstall = Latin1(
    u"¿Instalar Valdoranta CRM 0.16 para este usuario?\n\n"
    u"Se guardarán la demo, el piloto local y el acceso a la oficina en AppData local. "
    u"El menú Inicio abrirá el CRM en tu navegador. No requiere permisos de administrador.\n\n"
    u"Para quitarlo, vuelve a abrir este instalador.");
constexpr auto kCannotCreate = Latin1(u"No se pudo crear la carpeta o ya existe un acceso con ese nombre.");
constexpr auto kInstallFailed = Latin1(u"Windows no pudo instalar el CRM o crear el acceso en Inicio.");
constexpr auto kInstalledAskOpen =
    Latin1(u"Instalación completa. Busca Valdoranta CRM 0.16 en Inicio.\n\n¿Abrir ahora?");
constexpr auto kFilesDiffer =
    Latin1(u"Hay archivos distintos o incompletos. Se conservó el contenido de la carpeta de Valdoranta.");
constexpr auto kMenu = Latin1(
    u"El programa ya está instalado.\n\nSí · Abrir el CRM\nNo · Opciones de desinstalación\nCancelar · Salir");
constexpr auto kOpenFailed = Latin1(u"Usa un navegador actualizado para abrir Inicio.html.");
constexpr auto kAskUninstall = Latin1(
    u"¿Quitar los archivos de esta versión y el acceso de Inicio? Los datos del navegador se conservarán.");
constexpr auto kUninstalled = Latin1(u"Se retiró Valdoranta CRM 0.16.");
constexpr auto kFilesLeft = Latin1(u"Cierra el CRM y revisa si quedaron archivos en la carpeta del programa.");

alignas(2) const WCHAR kInstallFolderSuffix[] = u"\\Valdoranta CRM 0.16";
alignas(2) const WCHAR kShortcutSuffix[] = u"\\Valdoranta CRM 0.16.lnk";

WCHAR boxText[kBoxTextUnits];
WCHAR boxCaption[sizeof kCaption.bytes];

const WCHAR* Widen(const unsigned char* text, WCHAR* units) {
    WCHAR* unit = units;
    while ((*unit++ = *text++) != 0) {}
    return units;
}

int Ask(const unsigned char* text, sys::UINT type) {
    return sys::MessageBoxW(nullptr, Widen(text, boxText), Widen(kCaption, boxCaption), type);
}

unsigned ShowError(const unsigned char* text) {
    Ask(text, kErrorBox);
    return 1;
}

bool Exists(const WCHAR* path) {
    return sys::GetFileAttributesW(path) != sys::INVALID_FILE_ATTRIBUTES;
}

unsigned OpenAccessPage() {
    sys::INT_PTR result = sys::ShellExecuteW(nullptr, u"open", paths.payloadPaths[0], nullptr,
                                             paths.installFolder, sys::SW_SHOWNORMAL);
    if (result > 32) return 0;
    return ShowError(kOpenFailed);
}

// Deletes the first `written` payload files, newest first, then the folder. Results are
// not examined; nothing at the shortcut path is touched.
void RollBackInstall(unsigned written) {
    while (written > 0) sys::DeleteFileW(paths.payloadPaths[--written]);
    sys::RemoveDirectoryW(paths.installFolder);
}

unsigned Install() {
    if (Ask(kAskInstall, kInstallQuestion) != sys::IDOK) return 0;
    if (Exists(paths.shortcutPath) || !sys::CreateDirectoryW(paths.installFolder, nullptr))
        return ShowError(kCannotCreate);
    for (unsigned index = 0; index < kPayloadCount; ++index) {
        if (!ProcessPayload(index, false)) {
            RollBackInstall(index);
            return ShowError(kInstallFailed);
        }
    }
    if (!CreateStartMenuShortcut()) {
        RollBackInstall(kPayloadCount);
        return ShowError(kInstallFailed);
    }
    if (Ask(kInstalledAskOpen, kInstallComplete) == sys::IDYES) return OpenAccessPage();
    return 0;
}

unsigned Uninstall() {
    if (Ask(kAskUninstall, kUninstallQuestion) != sys::IDYES) return 0;
    bool removed = true;
    for (unsigned index = 0; index < kPayloadCount; ++index)
        if (!sys::DeleteFileW(paths.payloadPaths[index])) removed = false;
    if (Exists(paths.shortcutPath) && !sys::DeleteFileW(paths.shortcutPath)) removed = false;
    sys::RemoveDirectoryW(paths.installFolder);  // stays when the user added files
    if (!removed) return ShowError(kFilesLeft);
    Ask(kUninstalled, kUninstalledBox);
    return 0;
}

unsigned Installed() {
    for (unsigned index = 0; index < kPayloadCount; ++index)
        if (!ProcessPayload(index, true)) return ShowError(kFilesDiffer);
    int answer = Ask(kMenu, kInstalledMenu);
    if (answer == sys::IDYES) return OpenAccessPage();
    if (answer == kMenuNo) return Uninstall();
    return 0;
}

unsigned RunWithCom() {
    if (!BuildKnownFolderPath(FOLDERID_LocalAppData, kInstallFolderSuffix, paths.installFolder) ||
        !BuildKnownFolderPath(FOLDERID_Programs, kShortcutSuffix, paths.shortcutPath))
        return ShowError(kNoUserFolder);
    for (unsigned index = 0; index < kPayloadCount; ++index)
        if (!JoinPath(paths.payloadPaths[index], paths.installFolder, PayloadTable[index].suffix))
            return ShowError(kPathTooLong);

    sys::DWORD attributes = sys::GetFileAttributesW(paths.installFolder);
    if (attributes == sys::INVALID_FILE_ATTRIBUTES) return Install();
    if ((attributes & (sys::FILE_ATTRIBUTE_REPARSE_POINT | sys::FILE_ATTRIBUTE_DIRECTORY)) ==
        sys::FILE_ATTRIBUTE_DIRECTORY)
        return Installed();
    return ShowError(kFolderOccupied);
}

}  // namespace

unsigned RunInstaller() {
    if (sys::CoInitializeEx(nullptr, sys::COINIT_APARTMENTTHREADED) < 0) return ShowError(kComFailed);
    unsigned code = RunWithCom();
    sys::CoUninitialize();
    return code;
}

}  // namespace installer

extern "C" void InstallerEntry() {
    sys::ExitProcess(installer::RunInstaller());
}
