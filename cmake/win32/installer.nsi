; SPDX-License-Identifier: MIT
; SPDX-FileCopyrightText: 2026 Quorava developers

; The installer for all users of a classroom PC, in Simplified Chinese. `setup.exe /S` installs
; silently, with the default choices, for school IT that installs on many PCs at once; the
; uninstaller takes /S too. Built by the `installer` target (cmake/win32/packaging.cmake),
; which defines VERSION, OUTFILE, EXE64, EXE32, SAMPLE, LICENSE_FILE, USAGE and ICON.
;
; One 32-bit installer for every Windows from 7 SP1 on: it installs the 64-bit program on
; 64-bit Windows and the 32-bit one on 32-bit Windows, into the same folder with the same
; entries. Neither it nor the uninstaller touches a Quorava that is running from that folder:
; they ask the teacher to close it (or, silent, wait 10 s for it to end) and otherwise stop
; having changed nothing, so that a copy is never left half removed or half replaced.
Target x86-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define PRODUCT "Quorava"
!define PUBLISHER "Quorava developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; No InstallDir: .onInit picks Program Files of the system's own architecture unless /D= gave a
; folder.
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© 2026 ${PUBLISHER}, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorava.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; The registry view and the folders of all users, the same for the installer and the
; uninstaller: the uninstall entry lives in the system's own (64-bit) view on 64-bit Windows.
!macro UseSystemViews
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
    SetShellVarContext all
!macroend

Function .onInit
    !insertmacro UseSystemViews
    ${If} $INSTDIR == ""
        ${If} ${RunningX64}
            StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
        ${Else}
            StrCpy $INSTDIR "$PROGRAMFILES\${PRODUCT}"
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro UseSystemViews
FunctionEnd

; A running program file cannot be opened for writing, whoever runs it and whichever its
; architecture (the .xls reader is the same file): that is the test of a running Quorava in
; $INSTDIR. Interactive, the teacher is asked to close it, with retry and cancel; silent, it is
; given 10 s to end. Aborts the installer or uninstaller, before it changes anything, if it is
; still running: the exit code is then 3.
!macro DefineWaitUntilClosed prefix action
    Function ${prefix}WaitUntilQuoravaIsClosed
        Push $0
        Push $1
        StrCpy $1 0
        ${Do}
            ${IfNot} ${FileExists} "$INSTDIR\quorava.exe"
                ${Break}
            ${EndIf}
            ClearErrors
            FileOpen $0 "$INSTDIR\quorava.exe" a
            ${IfNot} ${Errors}
                FileClose $0
                ${Break}
            ${EndIf}
            ${If} ${Silent}
                ${If} $1 >= 20
                    DetailPrint "${PRODUCT} 仍在运行，未能${action}。"
                    SetErrorLevel 3
                    Abort
                ${EndIf}
                IntOp $1 $1 + 1
                Sleep 500
            ${Else}
                MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                    "${PRODUCT} 正在运行。$\r$\n请先关闭它（包括所有用户打开的 ${PRODUCT}），然后点“重试”；点“取消”则不${action}。" \
                    IDRETRY continue
                DetailPrint "${PRODUCT} 仍在运行，未能${action}。"
                SetErrorLevel 3
                Abort
                continue:
            ${EndIf}
        ${Loop}
        Pop $1
        Pop $0
    FunctionEnd
!macroend
!insertmacro DefineWaitUntilClosed "" "安装"
!insertmacro DefineWaitUntilClosed "un." "卸载"

Section "${PRODUCT}（必需）" SectionProgram
    SectionIn RO
    Call WaitUntilQuoravaIsClosed
    SetOutPath "$INSTDIR"
    ${If} ${RunningX64}
        File "/oname=quorava.exe" "${EXE64}"
    ${Else}
        File "/oname=quorava.exe" "${EXE32}"
    ${EndIf}
    File "/oname=sample_names.txt" "${SAMPLE}"
    File "/oname=LICENSE.txt" "${LICENSE_FILE}"
    File "/oname=使用说明.txt" "${USAGE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quorava.exe" "" \
        "$INSTDIR\quorava.exe" 0 SW_SHOWNORMAL "" "随机点名"

    ; The entry in Windows' list of installed programs.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorava.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "桌面快捷方式" SectionDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\quorava.exe" "" \
        "$INSTDIR\quorava.exe" 0 SW_SHOWNORMAL "" "随机点名"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "程序本身、示例名单、使用说明，以及“开始”菜单中的快捷方式。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "在所有用户的桌面上放一个 ${PRODUCT} 的快捷方式。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
    Call un.WaitUntilQuoravaIsClosed
    ; The program first: should it have been started again in the meantime, nothing else is
    ; removed and the uninstall entry stays.
    ClearErrors
    Delete "$INSTDIR\quorava.exe"
    ${If} ${Errors}
        DetailPrint "${PRODUCT} 仍在运行，未能卸载。"
        SetErrorLevel 3
        Abort
    ${EndIf}
    Delete "$DESKTOP\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\sample_names.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\使用说明.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
