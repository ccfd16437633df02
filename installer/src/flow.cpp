// The installer flow: start, choice of state, Install, Installed, Open and Uninstall.
// Every run performs one action and gives exit code 0 (done or declined) or 1 (after
// exactly one error box).
#include "installer.h"

namespace installer {

namespace {

using sys::WCHAR;

// The texts keep the alignment of their 16-bit units (alignas(2)) instead of the wider one
// the compiler gives arrays by default, so they pack without padding.
alignas(2) const WCHAR kCaption[] = u"Valdoranta CRM · Windows";

constexpr sys::UINT kErrorBox = 0x10;          // MB_ICONERROR
constexpr sys::UINT kInstallQuestion = 0x21;   // MB_OKCANCEL | MB_ICONQUESTION
constexpr sys::UINT kInstallComplete = 0x44;   // MB_YESNO | MB_ICONINFORMATION
constexpr sys::UINT kInstalledMenu = 0x23;     // MB_YESNOCANCEL | MB_ICONQUESTION
constexpr sys::UINT kUninstallQuestion = 0x134;  // MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2
constexpr sys::UINT kUninstalledBox = 0x40;    // MB_ICONINFORMATION
constexpr int kMenuNo = 7;                     // IDNO

alignas(2) const WCHAR kComFailed[] = u"No se pudo inicializar Windows.";
alignas(2) const WCHAR kNoUserFolder[] = u"No se encontró la carpeta de aplicaciones del usuario.";
alignas(2) const WCHAR kPathTooLong[] = u"La ruta del usuario es demasiado larga.";
alignas(2) const WCHAR kFolderOccupied[] = u"La ruta de instalación ya está ocupada.";
alignas(2) const WCHAR kAskInstall[] =
    u"¿Instalar Valdoranta CRM 0.16 para este usuario?\n\n"
    u"Se guardarán la demo, el piloto local y el acceso a la oficina en AppData local. "
    u"El menú Inicio abrirá el CRM en tu navegador. No requiere permisos de administrador.\n\n"
    u"Para quitarlo, vuelve a abrir este instalador.";
alignas(2) const WCHAR kCannotCreate[] = u"No se pudo crear la carpeta o ya existe un acceso con ese nombre.";
alignas(2) const WCHAR kInstallFailed[] = u"Windows no pudo instalar el CRM o crear el acceso en Inicio.";
alignas(2) const WCHAR kInstalledAskOpen[] = u"Instalación completa. Busca Valdoranta CRM 0.16 en Inicio.\n\n¿Abrir ahora?";
alignas(2) const WCHAR kFilesDiffer[] =
    u"Hay archivos distintos o incompletos. Se conservó el contenido de la carpeta de Valdoranta.";
alignas(2) const WCHAR kMenu[] =
    u"El programa ya está instalado.\n\nSí · Abrir el CRM\nNo · Opciones de desinstalación\nCancelar · Salir";
alignas(2) const WCHAR kOpenFailed[] = u"Usa un navegador actualizado para abrir Inicio.html.";
alignas(2) const WCHAR kAskUninstall[] =
    u"¿Quitar los archivos de esta versión y el acceso de Inicio? Los datos del navegador se conservarán.";
alignas(2) const WCHAR kUninstalled[] = u"Se retiró Valdoranta CRM 0.16.";
alignas(2) const WCHAR kFilesLeft[] = u"Cierra el CRM y revisa si quedaron archivos en la carpeta del programa.";

alignas(2) const WCHAR kInstallFolderSuffix[] = u"\\Valdoranta CRM 0.16";
alignas(2) const WCHAR kShortcutSuffix[] = u"\\Valdoranta CRM 0.16.lnk";

int Ask(const WCHAR* text, sys::UINT type) {
    return sys::MessageBoxW(nullptr, text, kCaption, type);
}

unsigned ShowError(const WCHAR* text) {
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
