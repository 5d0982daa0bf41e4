; SMivoOtomotivSetup.exe: installs the client for the current user, without administrator
; rights, so that the silent update works from a standard user's session.
;   makensis -DSURUM=5.0 -DKAYNAK=<staged program folder> -DCIKTI=<setup.exe> kurulum.nsi
; "/silent" installs with no question, over a running or an older copy, and starts the
; program again; "/S" (NSIS's own switch) installs silently without starting it.
Target amd64-unicode   ; a 64-bit setup for the 64-bit program (runs where only 64-bit Windows code may)
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define AD "MİVO Otomotiv"
!define UYGULAMA "MİVO Otomotiv Online Sipariş Programı"
!define KALDIRMA_ANAHTARI "Software\Microsoft\Windows\CurrentVersion\Uninstall\MivoOtomotiv"

Name "${UYGULAMA}"
OutFile "${CIKTI}"
InstallDir "$LOCALAPPDATA\Programs\MIVO"
InstallDirRegKey HKCU "${KALDIRMA_ANAHTARI}" "InstallLocation"
BrandingText "Velmor"
VIProductVersion "${SURUM}.0.0"
VIAddVersionKey /LANG=1055 "ProductName" "${UYGULAMA}"
VIAddVersionKey /LANG=1055 "CompanyName" "Velmor"
VIAddVersionKey /LANG=1055 "FileDescription" "${AD} kurulumu"
VIAddVersionKey /LANG=1055 "FileVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${SURUM}"
VIAddVersionKey /LANG=1055 "LegalCopyright" "Velmor"

!define MUI_ICON "${KAYNAK}\mivo.ico"
!define MUI_UNICON "${KAYNAK}\mivo.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\mivo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"

Var Guncelleme   ; 1: started with /silent, the program starts again at the end

Function .onInit
  SetShellVarContext current
  StrCpy $Guncelleme 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/silent" $1
  ${IfNot} ${Errors}
    SetSilent silent
    StrCpy $Guncelleme 1
  ${EndIf}
FunctionEnd

; The program that started the update ends on its own: wait for its file to be free, then
; end a copy that is still running.
Function ProgramiBekle
  ${IfNot} ${FileExists} "$INSTDIR\mivo.exe"
    Return
  ${EndIf}
  StrCpy $2 0
  ${Do}
    ClearErrors
    FileOpen $3 "$INSTDIR\mivo.exe" a
    ${IfNot} ${Errors}
      FileClose $3
      Return
    ${EndIf}
    IntOp $2 $2 + 1
    ${If} $2 > 20
      nsExec::Exec 'taskkill /F /IM mivo.exe'
      Pop $3
      Sleep 1000
      Return
    ${EndIf}
    Sleep 500
  ${Loop}
FunctionEnd

Section "Program" BolumProgram
  SetShellVarContext current
  Call ProgramiBekle
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File /r "${KAYNAK}\*.*"
  WriteUninstaller "$INSTDIR\kaldir.exe"

  CreateDirectory "$SMPROGRAMS\${AD}"
  CreateShortCut "$SMPROGRAMS\${AD}\${AD}.lnk" "$INSTDIR\mivo.exe" "" "$INSTDIR\mivo.exe" 0
  CreateShortCut "$SMPROGRAMS\${AD}\${AD} Kaldır.lnk" "$INSTDIR\kaldir.exe"
  CreateShortCut "$DESKTOP\${AD}.lnk" "$INSTDIR\mivo.exe" "" "$INSTDIR\mivo.exe" 0

  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayName" "${UYGULAMA}"
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayVersion" "${SURUM}"
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "Publisher" "Velmor"
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "DisplayIcon" "$INSTDIR\mivo.exe"
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "UninstallString" '"$INSTDIR\kaldir.exe"'
  WriteRegStr HKCU "${KALDIRMA_ANAHTARI}" "QuietUninstallString" '"$INSTDIR\kaldir.exe" /S'
  WriteRegDWORD HKCU "${KALDIRMA_ANAHTARI}" "NoModify" 1
  WriteRegDWORD HKCU "${KALDIRMA_ANAHTARI}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${KALDIRMA_ANAHTARI}" "EstimatedSize" "$0"

  ${If} $Guncelleme == 1
    Exec '"$INSTDIR\mivo.exe"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The remembered login and the column layouts (the application data folder) stay. The
  ; folder is the setup's own (no page lets it be another), so it goes whole.
  RMDir /r "$INSTDIR"
  Delete "$DESKTOP\${AD}.lnk"
  RMDir /r "$SMPROGRAMS\${AD}"
  DeleteRegKey HKCU "${KALDIRMA_ANAHTARI}"
SectionEnd
