; SPDX-License-Identifier: MIT
; SPDX-FileCopyrightText: 2026 Quorava developers

; The installer for all users of a classroom PC, in Simplified Chinese. `setup.exe /S` installs
; silently, with the default choices, for school IT that installs on many PCs at once; the
; uninstaller takes /S too. Built by the `installer` target (cmake/win32/packaging.cmake),
; which defines VERSION, OUTFILE, EXE64, EXE32, SAMPLE, LICENSE_FILE, USAGE and ICON.
;
; One 32-bit installer for every Windows from 7 SP1 on: it installs the 64-bit program on
; 64-bit Windows and the 32-bit one on 32-bit Windows, into the same folder with the same
; entries; a new version goes over the copy already installed, wherever that is. Neither it nor
; the uninstaller touches a Quorava that is running from that folder, or a file of it that another
; program holds open: they ask the teacher to close it (or, silent, wait 10 s for it to end) and
; otherwise stop having changed nothing, so that a copy is never left half removed or half
; replaced.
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
; No InstallDir or InstallDirRegKey: .onInit picks the folder.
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

; The folder of the program that a command line starts: "C:\Folder\uninstall.exe" /S gives
; C:\Folder, and nothing gives nothing.
Function FolderOfProgram
    Exch $0
    Push $1
    Push $2
    StrCpy $1 $0 1
    ${If} $1 == '"'
        StrCpy $0 $0 "" 1
        StrCpy $2 0
        ${Do}
            StrCpy $1 $0 1 $2
            ${If} $1 == ""
            ${OrIf} $1 == '"'
                ${ExitDo}
            ${EndIf}
            IntOp $2 $2 + 1
        ${Loop}
        StrCpy $0 $0 $2
    ${EndIf}
    ${If} $0 != ""
        ${GetParent} $0 $0
    ${EndIf}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; The folder: the one /D= gave (NSIS has set $INSTDIR from it); else the copy's already
; installed, as its uninstall entry records it, so that a new version replaces it wherever it is
; and the entry keeps pointing at the one copy (read here, in the system's own registry view:
; InstallDirRegKey reads before .onInit, in the 32-bit view, and would miss it on 64-bit
; Windows); else Program Files of the system's own architecture.
Function .onInit
    !insertmacro UseSystemViews
    ${If} $INSTDIR == ""
        ReadRegStr $INSTDIR HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $INSTDIR == ""
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
        Push $0
        Call FolderOfProgram
        Pop $INSTDIR
    ${EndIf}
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

; Tells a line in the details. The test build of tools/win32/check_installer.sh also adds it to
; installer_messages.txt beside itself (UTF-16), where the check reads it.
!macro Tell text
    DetailPrint "${text}"
!ifdef TEST_BUILD
    Push $9
    FileOpen $9 "$EXEDIR\installer_messages.txt" a
    FileSeek $9 0 END
    FileWriteUTF16LE $9 "${text}$\r$\n"
    FileClose $9
    Pop $9
!endif
!macroend

; The file of the installation that another process holds, found by FindHeldFile.
Var HeldFile

; A file that cannot be opened for writing is held by another process: a running program file
; always is, whoever runs it and whichever its architecture (the .xls reader is the same file);
; so is a file that another program, an antivirus scanner say, has open without sharing it.
!macro CheckNotHeld file
    ${If} $HeldFile == ""
    ${AndIf} ${FileExists} "$INSTDIR\${file}"
        ClearErrors
        FileOpen $0 "$INSTDIR\${file}" a
        ${If} ${Errors}
            StrCpy $HeldFile "${file}"
        ${Else}
            FileClose $0
        ${EndIf}
    ${EndIf}
!macroend

; Waiting for the installation's files to be free, for the installer (prefix "") and the
; uninstaller (prefix "un."). A held quorava.exe that a process runs is a running Quorava: the
; teacher is asked to close it, with retry and cancel; another held file is said to be held by
; another program, with the same choice. Silent, the files are given 10 s to be let go. Aborts the
; installer or uninstaller, before it changes anything, if a file is still held: the exit code is
; then 3.
!macro DefineWaitUntilFilesAreFree prefix action
    ; Sets $HeldFile to the first file of the installation that another process holds, or "".
    ; The uninstaller's own file is left out: run with _?= it may be running from there.
    Function ${prefix}FindHeldFile
        Push $0
        StrCpy $HeldFile ""
        !insertmacro CheckNotHeld quorava.exe
        !insertmacro CheckNotHeld sample_names.txt
        !insertmacro CheckNotHeld LICENSE.txt
        !insertmacro CheckNotHeld 使用说明.txt
        !if "${prefix}" == ""
            !insertmacro CheckNotHeld uninstall.exe
        !endif
        Pop $0
    FunctionEnd

    ; Whether a process runs $INSTDIR\quorava.exe: 1 or 0 on the stack. Compares the program
    ; file of every process this installer may ask about (as administrator: all) with it.
    Function ${prefix}QuoravaRuns
        Push $0
        Push $1
        Push $2
        Push $3
        Push $4
        Push $5
        Push $6
        Push $7
        StrCpy $6 0
        StrCpy $0 "$INSTDIR\quorava.exe"
        System::Call 'kernel32::GetLongPathNameW(w r0, w .r3, i ${NSIS_MAX_STRLEN}) i .r4'
        ${If} $4 > 0
        ${AndIf} $4 < ${NSIS_MAX_STRLEN}
            StrCpy $0 $3
        ${EndIf}
        ; Up to 16384 process ids.
        System::Alloc 65536
        Pop $1
        System::Call 'psapi::EnumProcesses(p r1, i 65536, *i .r2) i .r4'
        ${If} $4 <> 0
            IntOp $2 $2 / 4
            StrCpy $3 0
            ${DoWhile} $3 < $2
                IntOp $4 $3 * 4
                IntPtrOp $4 $1 + $4
                System::Call '*$4(i .r5)'
                ; PROCESS_QUERY_LIMITED_INFORMATION
                System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r5) p .r4'
                ${If} $4 P<> 0
                    System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, \
                        *i ${NSIS_MAX_STRLEN}) i .r7'
                    System::Call 'kernel32::CloseHandle(p r4)'
                    ${If} $7 <> 0
                    ${AndIf} $5 == $0
                        StrCpy $6 1
                        ${ExitDo}
                    ${EndIf}
                ${EndIf}
                IntOp $3 $3 + 1
            ${Loop}
        ${EndIf}
        System::Free $1
        StrCpy $0 $6
        Pop $7
        Pop $6
        Pop $5
        Pop $4
        Pop $3
        Pop $2
        Pop $1
        Exch $0
    FunctionEnd

    Function ${prefix}WaitUntilFilesAreFree
        Push $0
        Push $1
        Push $2
        StrCpy $1 0
        ${Do}
            Call ${prefix}FindHeldFile
            ${If} $HeldFile == ""
                ${Break}
            ${EndIf}
            StrCpy $2 0
            ${If} $HeldFile == "quorava.exe"
                Call ${prefix}QuoravaRuns
                Pop $2
            ${EndIf}
            ${If} $2 == 1
                StrCpy $0 "${PRODUCT} 仍在运行，未能${action}。"
                StrCpy $2 "${PRODUCT} 正在运行。$\r$\n请先关闭它（包括所有用户打开的 ${PRODUCT}），然后点“重试”；点“取消”则不${action}。"
            ${Else}
                StrCpy $0 "$INSTDIR\$HeldFile 仍被其他程序占用，未能${action}。"
                StrCpy $2 "${PRODUCT} 的文件 $INSTDIR\$HeldFile 正被其他程序占用（可能是杀毒软件正在检查它），暂时不能${action}。$\r$\n请稍等一会儿再点“重试”；点“取消”则不${action}。"
            ${EndIf}
            ${If} ${Silent}
                ${If} $1 >= 20
                    !insertmacro Tell $0
                    SetErrorLevel 3
                    Abort
                ${EndIf}
                IntOp $1 $1 + 1
                Sleep 500
            ${Else}
                MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION $2 IDRETRY continue
                !insertmacro Tell $0
                SetErrorLevel 3
                Abort
                continue:
            ${EndIf}
        ${Loop}
        Pop $2
        Pop $1
        Pop $0
    FunctionEnd
!macroend
!insertmacro DefineWaitUntilFilesAreFree "" "安装"
!insertmacro DefineWaitUntilFilesAreFree "un." "卸载"

; A file can still be taken between the check and the moment it is written or removed (a Quorava
; started just then): the installer and the uninstaller then check again, and ask or wait as
; above. Should a file stay unwritable though nothing holds it, they give up after 20 rounds,
; with exit code 3.
!macro GiveUpAfterRounds counter action
    IntOp ${counter} ${counter} + 1
    ${If} ${counter} >= 20
        MessageBox MB_OK|MB_ICONSTOP "未能写入或删除 $INSTDIR 中的文件，未能${action}。" /SD IDOK
        !insertmacro Tell "未能写入或删除 $INSTDIR 中的文件，未能${action}。"
        SetErrorLevel 3
        Abort
    ${EndIf}
    Sleep 500
!macroend

Section "${PRODUCT}（必需）" SectionProgram
    SectionIn RO
    ; A file that cannot be written is skipped with the error flag set, instead of NSIS's own
    ; 中止/重试/忽略 question (which, silent, ignores it and goes on). The program goes first: a
    ; Quorava started after the check leaves the folder as it was, and the check runs again.
    ; The other files were free at the check a moment before; should one be taken in between
    ; all the same, it too sends the installer back to the check, the program then replaced.
    SetOverwrite try
    StrCpy $1 0
    ${Do}
        Call WaitUntilFilesAreFree
!ifdef TEST_BUILD
        ; Only in the test build: the check's after_check.exe runs here, between the check and
        ; the first file written.
        ExecWait '"$EXEDIR\after_check.exe"'
!endif
        SetOutPath "$INSTDIR"
        ClearErrors
        ${If} ${RunningX64}
            File "/oname=quorava.exe" "${EXE64}"
        ${Else}
            File "/oname=quorava.exe" "${EXE32}"
        ${EndIf}
        ; (Testing the error flag clears it.)
        ${IfNot} ${Errors}
            File "/oname=sample_names.txt" "${SAMPLE}"
            File "/oname=LICENSE.txt" "${LICENSE_FILE}"
            File "/oname=使用说明.txt" "${USAGE}"
            WriteUninstaller "$INSTDIR\uninstall.exe"
            ${IfNot} ${Errors}
                ${Break}
            ${EndIf}
        ${EndIf}
        !insertmacro GiveUpAfterRounds $1 "安装"
    ${Loop}
    SetOverwrite on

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
    ; The program first: should it have been started again since the check, nothing else is
    ; removed, and the check runs again.
    StrCpy $1 0
    ${Do}
        Call un.WaitUntilFilesAreFree
        ClearErrors
        Delete "$INSTDIR\quorava.exe"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        !insertmacro GiveUpAfterRounds $1 "卸载"
    ${Loop}
    Delete "$DESKTOP\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\sample_names.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\使用说明.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
