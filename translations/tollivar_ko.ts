<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>CAIFormView</name>
    <message>
        <source>%1 of %2</source>
        <translation>%2개 중 %1개</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>아이템</translation>
    </message>
    <message>
        <source>NPC</source>
        <translation>NPC</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 파일을 읽을 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Loading %1… %2%</source>
        <translation>%1 여는 중… %2%</translation>
    </message>
    <message>
        <source>Replacing… %1%</source>
        <translation>바꾸는 중… %1%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>최근 파일</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <source>Banner</source>
        <translation>배너</translation>
    </message>
    <message>
        <source>Tollivar — the NPC AI script editor</source>
        <translation>Tollivar — NPC AI 스크립트 편집기</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>준비</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>이 문서를 엽니다</translation>
    </message>
</context>
<context>
    <name>CRichEditorView</name>
    <message>
        <source>Selecting...</source>
        <translation>선택 중...</translation>
    </message>
    <message>
        <source>Line %1, Col %2</source>
        <translation>줄 %1, 열 %2</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>모두 선택(&amp;A)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>잘라내기(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>복사(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>실행 취소(&amp;U)</translation>
    </message>
    <message>
        <source>Replacing %1 occurrences would make the script too large: at most %2 characters can be edited.</source>
        <translation>%1개를 바꾸면 스크립트가 너무 커집니다: 최대 %2자까지 편집할 수 있습니다.</translation>
    </message>
    <message>
        <source>Replaced %1 occurrences</source>
        <translation>%1개를 바꿨습니다</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>알 수 없는 이름: %1</translation>
    </message>
    <message>
        <source>No item, NPC or page name here.</source>
        <translation>여기에는 아이템, NPC, 페이지 이름이 없습니다.</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;</source>
        <translation>&quot;%1&quot;을(를) 찾을 수 없습니다</translation>
    </message>
</context>
<context>
    <name>CTollivarApp</name>
    <message>
        <source>The language changes the next time Tollivar starts.</source>
        <translation>언어 설정은 Tollivar를 다시 시작하면 적용됩니다.</translation>
    </message>
    <message>
        <source>About Tollivar</source>
        <translation>Tollivar 정보</translation>
    </message>
    <message>
        <source>Tollivar %1
An editor for NPC AI scripts.</source>
        <translation>Tollivar %1
NPC AI 스크립트 편집기입니다.</translation>
    </message>
</context>
<context>
    <name>CTollivarDoc</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>%1 was emptied by another program: Save writes the text back</source>
        <translation>다른 프로그램이 %1 파일을 비웠습니다: 저장하면 텍스트를 다시 씁니다</translation>
    </message>
    <message>
        <source>Reloaded %1: it was changed by another program</source>
        <translation>%1 파일을 다시 읽었습니다: 다른 프로그램이 바꿨습니다</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Reload it and lose your changes?</source>
        <translation>다른 프로그램이 %1 파일을 바꿨습니다. 다시 읽고 변경 내용을 버리시겠습니까?</translation>
    </message>
    <message>
        <source>%1 was changed by another program: Save asks before writing over it</source>
        <translation>다른 프로그램이 %1 파일을 바꿨습니다: 저장할 때 덮어쓸지 묻습니다</translation>
    </message>
    <message>
        <source>%1 was deleted or renamed by another program: Save writes it back</source>
        <translation>다른 프로그램이 %1 파일을 지우거나 이름을 바꿨습니다: 저장하면 다시 씁니다</translation>
    </message>
    <message>
        <source>%1 can no longer be read</source>
        <translation>%1 파일을 더 이상 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>%1 can be read again</source>
        <translation>%1 파일을 다시 읽을 수 있습니다</translation>
    </message>
    <message>
        <source>%1 is back on disk as it was</source>
        <translation>%1 파일이 원래대로 디스크에 돌아왔습니다</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 파일을 연 뒤에 다른 프로그램이 바꿨습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>Saving %1 drops the text after its zero character. Save anyway?</source>
        <translation>%1 파일을 저장하면 널 문자 뒤의 텍스트가 없어집니다. 그래도 저장하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Follow the System</source>
        <translation>시스템 설정 따르기(&amp;F)</translation>
    </message>
    <message>
        <source>Show the menus and messages in the system&apos;s language from the next start</source>
        <translation>다음 시작부터 메뉴와 메시지를 시스템 언어로 표시합니다</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Show the menus and messages in English from the next start</source>
        <translation>다음 시작부터 메뉴와 메시지를 영어로 표시합니다</translation>
    </message>
    <message>
        <source>한국어(&amp;K)</source>
        <translation>한국어(&amp;K)</translation>
    </message>
    <message>
        <source>Show the menus and messages in Korean from the next start</source>
        <translation>다음 시작부터 메뉴와 메시지를 한국어로 표시합니다</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>새로 만들기(&amp;N)</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>새 문서를 만듭니다</translation>
    </message>
    <message>
        <source>New</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>열기(&amp;O)...</translation>
    </message>
    <message>
        <source>Open an existing document</source>
        <translation>기존 문서를 엽니다</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>현재 문서를 저장합니다</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>다른 이름으로 저장(&amp;A)...</translation>
    </message>
    <message>
        <source>Save the active document with a new name</source>
        <translation>현재 문서를 새 이름으로 저장합니다</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>끝내기(&amp;X)</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>프로그램을 끝냅니다. 문서를 저장할지 묻습니다</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>끝내기</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>실행 취소(&amp;U)</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>마지막 작업을 취소합니다</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>다시 실행(&amp;R)</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>취소한 작업을 다시 실행합니다</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>잘라내기(&amp;T)</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>선택한 부분을 잘라내어 클립보드에 넣습니다</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>복사(&amp;C)</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>선택한 부분을 복사하여 클립보드에 넣습니다</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>클립보드 내용을 붙여넣습니다</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>찾기(&amp;F)</translation>
    </message>
    <message>
        <source>Find the specified text</source>
        <translation>지정한 텍스트를 찾습니다</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>다음 찾기(&amp;N)</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>이전 찾기</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>바꾸기(&amp;R)</translation>
    </message>
    <message>
        <source>Replace specific text with different text</source>
        <translation>지정한 텍스트를 다른 텍스트로 바꿉니다</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Find &amp;in Files...</source>
        <translation>파일에서 찾기(&amp;I)...</translation>
    </message>
    <message>
        <source>Find the text in the scripts of a folder</source>
        <translation>폴더의 스크립트에서 텍스트를 찾습니다</translation>
    </message>
    <message>
        <source>Find in Files</source>
        <translation>파일에서 찾기</translation>
    </message>
    <message>
        <source>Next Hit</source>
        <translation>다음 결과</translation>
    </message>
    <message>
        <source>Previous Hit</source>
        <translation>이전 결과</translation>
    </message>
    <message>
        <source>&amp;Go To Line...</source>
        <translation>줄 이동(&amp;G)...</translation>
    </message>
    <message>
        <source>Move the caret to a line by its number</source>
        <translation>커서를 지정한 번호의 줄로 옮깁니다</translation>
    </message>
    <message>
        <source>Go To Line</source>
        <translation>줄 이동</translation>
    </message>
    <message>
        <source>Show Name&apos;s &amp;Record</source>
        <translation>이름의 레코드 보기(&amp;R)</translation>
    </message>
    <message>
        <source>Show the record of the name at the caret in the reference pane</source>
        <translation>커서 위치에 있는 이름의 레코드를 참조 창에 보여 줍니다</translation>
    </message>
    <message>
        <source>Show Record</source>
        <translation>레코드 보기</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>모두 선택(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Item Data Path</source>
        <translation>아이템 데이터 경로(&amp;I)</translation>
    </message>
    <message>
        <source>Path of ItemData.txt</source>
        <translation>ItemData.txt의 경로</translation>
    </message>
    <message>
        <source>&amp;NPC Data Path</source>
        <translation>NPC 데이터 경로(&amp;N)</translation>
    </message>
    <message>
        <source>Path of NPCData.txt</source>
        <translation>NPCData.txt의 경로</translation>
    </message>
    <message>
        <source>&amp;HTML Files Path</source>
        <translation>HTML 파일 경로(&amp;H)</translation>
    </message>
    <message>
        <source>Path of HTML Files</source>
        <translation>HTML 파일의 경로</translation>
    </message>
    <message>
        <source>&amp;Auto Indent</source>
        <translation>자동 들여쓰기(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Colorize</source>
        <translation>구문 강조(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Mark Unknown Names</source>
        <translation>알 수 없는 이름 표시(&amp;M)</translation>
    </message>
    <message>
        <source>Underline names that no list holds</source>
        <translation>어느 목록에도 없는 이름에 밑줄을 긋습니다</translation>
    </message>
    <message>
        <source>Name &amp;Tips</source>
        <translation>이름 풍선 도움말(&amp;T)</translation>
    </message>
    <message>
        <source>Show a name&apos;s record when the mouse rests on it</source>
        <translation>마우스를 이름 위에 올려 두면 그 이름의 레코드를 보여 줍니다</translation>
    </message>
    <message>
        <source>Com&amp;plete Names</source>
        <translation>이름 자동 완성(&amp;P)</translation>
    </message>
    <message>
        <source>List the names that start with what is typed after &quot;@&quot; or a double quote</source>
        <translation>&quot;@&quot;나 큰따옴표 뒤에 입력한 글자로 시작하는 이름을 나열합니다</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>글꼴(&amp;F)...</translation>
    </message>
    <message>
        <source>Select Font</source>
        <translation>글꼴을 선택합니다</translation>
    </message>
    <message>
        <source>&amp;Recovery Copies</source>
        <translation>복구 사본(&amp;R)</translation>
    </message>
    <message>
        <source>Keep copies of unsaved edits to restore after a crash</source>
        <translation>비정상 종료 후 복원할 수 있도록 저장하지 않은 편집 내용의 사본을 보관합니다</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>도구 모음(&amp;T)</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>도구 모음을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>Toggle ToolBar</source>
        <translation>도구 모음 표시/숨기기</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>상태 표시줄(&amp;S)</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>상태 표시줄을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>Toggle StatusBar</source>
        <translation>상태 표시줄 표시/숨기기</translation>
    </message>
    <message>
        <source>S&amp;plit</source>
        <translation>나누기(&amp;P)</translation>
    </message>
    <message>
        <source>Split the active window into panes</source>
        <translation>현재 창을 여러 창 구역으로 나눕니다</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>나누기</translation>
    </message>
    <message>
        <source>&amp;Line Numbers</source>
        <translation>줄 번호(&amp;L)</translation>
    </message>
    <message>
        <source>Show or hide the line numbers</source>
        <translation>줄 번호를 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>Res&amp;ults</source>
        <translation>결과(&amp;U)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>확대(&amp;I)</translation>
    </message>
    <message>
        <source>Show the script&apos;s text larger</source>
        <translation>스크립트 텍스트를 크게 표시합니다</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>축소(&amp;O)</translation>
    </message>
    <message>
        <source>Show the script&apos;s text smaller</source>
        <translation>스크립트 텍스트를 작게 표시합니다</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>&amp;Reset Zoom</source>
        <translation>원래 크기(&amp;R)</translation>
    </message>
    <message>
        <source>Show the script&apos;s text at the font&apos;s size</source>
        <translation>스크립트 텍스트를 글꼴 크기대로 표시합니다</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>원래 크기</translation>
    </message>
    <message>
        <source>&amp;About Tollivar...</source>
        <translation>Tollivar 정보(&amp;A)...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>프로그램 정보, 버전 번호, 저작권을 표시합니다</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>다음 창</translation>
    </message>
    <message>
        <source>Switch to the next window pane</source>
        <translation>다음 창 구역으로 전환합니다</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>이전 창</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane</source>
        <translation>이전 창 구역으로 돌아갑니다</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>편집(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Config</source>
        <translation>설정(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>보기(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>L&amp;anguage</source>
        <translation>언어(&amp;A)</translation>
    </message>
    <message>
        <source>Chec&amp;k Folder...</source>
        <translation>폴더 검사(&amp;K)...</translation>
    </message>
    <message>
        <source>Check the scripts of a folder for problems and unknown names</source>
        <translation>폴더의 스크립트에서 문제와 알 수 없는 이름을 검사합니다</translation>
    </message>
    <message>
        <source>Check Folder</source>
        <translation>폴더 검사</translation>
    </message>
    <message>
        <source>Show the next hit or problem in the results</source>
        <translation>결과에서 다음 항목이나 문제를 보여 줍니다</translation>
    </message>
    <message>
        <source>Show the previous hit or problem in the results</source>
        <translation>결과에서 이전 항목이나 문제를 보여 줍니다</translation>
    </message>
    <message>
        <source>Show or hide the results of Find in Files and Check Folder</source>
        <translation>파일에서 찾기와 폴더 검사의 결과를 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>New &amp;Window</source>
        <translation>새 창(&amp;W)</translation>
    </message>
    <message>
        <source>Open another window with an empty script</source>
        <translation>빈 스크립트로 창을 하나 더 엽니다</translation>
    </message>
    <message>
        <source>New Window</source>
        <translation>새 창</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>Close the active window; prompts to save its script</source>
        <translation>현재 창을 닫습니다. 스크립트를 저장할지 묻습니다</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Split S&amp;cript</source>
        <translation>스크립트 나누기(&amp;C)</translation>
    </message>
    <message>
        <source>Show a second view of the script beside the first</source>
        <translation>스크립트를 옆에 하나 더 보여 줍니다</translation>
    </message>
    <message>
        <source>Split Script</source>
        <translation>스크립트 나누기</translation>
    </message>
    <message>
        <source>U&amp;nsplit Script</source>
        <translation>스크립트 나누기 해제(&amp;N)</translation>
    </message>
    <message>
        <source>Close the view of the script that does not have the keyboard</source>
        <translation>키보드 포커스가 없는 쪽 스크립트 보기를 닫습니다</translation>
    </message>
    <message>
        <source>Unsplit Script</source>
        <translation>스크립트 나누기 해제</translation>
    </message>
</context>
<context>
    <name>DataLoader</name>
    <message>
        <source>Loading %1…</source>
        <translation>%1 읽는 중…</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.</source>
        <translation>%1 파일을 저장할 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>FilterLine</name>
    <message>
        <source>Filter</source>
        <translation>필터</translation>
    </message>
</context>
<context>
    <name>FindInFilesDialog</name>
    <message>
        <source>Find in Files</source>
        <translation>파일에서 찾기</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>찾아보기(&amp;B)...</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>대/소문자 구분(&amp;C)</translation>
    </message>
    <message>
        <source>Match &amp;whole word</source>
        <translation>단어 단위로(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Regular expression</source>
        <translation>정규식(&amp;R)</translation>
    </message>
    <message>
        <source>Search &amp;subfolders</source>
        <translation>하위 폴더 포함(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>찾기(&amp;F)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>찾을 내용(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;In folder:</source>
        <translation>찾을 폴더(&amp;I):</translation>
    </message>
    <message>
        <source>Fi&amp;les:</source>
        <translation>파일 형식(&amp;L):</translation>
    </message>
    <message>
        <source>In Folder</source>
        <translation>찾을 폴더</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1은(는) 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>%1 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>Check Folder</source>
        <translation>폴더 검사</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>검사(&amp;C)</translation>
    </message>
</context>
<context>
    <name>FindReplaceDialog</name>
    <message>
        <source>Find</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>찾을 내용(&amp;N):</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>대/소문자 구분(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>다음 찾기(&amp;F)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>방향</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>위로(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>아래로(&amp;D)</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>바꿀 내용(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>바꾸기(&amp;R)</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>모두 바꾸기(&amp;A)</translation>
    </message>
</context>
<context>
    <name>FindResultsModel</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, 줄 %2</translation>
    </message>
    <message>
        <source>Skipped files</source>
        <translation>건너뛴 파일</translation>
    </message>
</context>
<context>
    <name>FindResultsPane</name>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>the value holds a line break</source>
        <translation>값에 줄 바꿈이 있습니다</translation>
    </message>
    <message>
        <source>the key holds a line break</source>
        <translation>키에 줄 바꿈이 있습니다</translation>
    </message>
    <message>
        <source>the section name holds a line break</source>
        <translation>섹션 이름에 줄 바꿈이 있습니다</translation>
    </message>
    <message>
        <source>the section name is empty</source>
        <translation>섹션 이름이 비어 있습니다</translation>
    </message>
    <message>
        <source>the section name starts or ends with a blank</source>
        <translation>섹션 이름이 공백으로 시작하거나 끝납니다</translation>
    </message>
    <message>
        <source>the section name holds &apos;]&apos;</source>
        <translation>섹션 이름에 &apos;]&apos;가 있습니다</translation>
    </message>
    <message>
        <source>the key is empty</source>
        <translation>키가 비어 있습니다</translation>
    </message>
    <message>
        <source>the key starts or ends with a blank</source>
        <translation>키가 공백으로 시작하거나 끝납니다</translation>
    </message>
    <message>
        <source>the key holds &apos;=&apos;</source>
        <translation>키에 &apos;=&apos;가 있습니다</translation>
    </message>
    <message>
        <source>the key starts with &apos;[&apos;, &apos;;&apos; or &apos;#&apos;</source>
        <translation>키가 &apos;[&apos;, &apos;;&apos;, &apos;#&apos; 중 하나로 시작합니다</translation>
    </message>
</context>
<context>
    <name>LineNumberDialog</name>
    <message>
        <source>Line number (1 to %1):</source>
        <translation>줄 번호(1~%1):</translation>
    </message>
    <message>
        <source>There is no line %1. The lines are 1 to %2.</source>
        <translation>%1번 줄은 없습니다. 줄은 1부터 %2까지입니다.</translation>
    </message>
</context>
<context>
    <name>OutlinePane</name>
    <message>
        <source>Outline filter</source>
        <translation>개요 필터</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>개요</translation>
    </message>
</context>
<context>
    <name>PageListModel</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>%1MiB보다 큽니다</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 파일을 읽을 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>%1 폴더를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.</source>
        <translation>%1 파일을 저장할 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Save changes to %1?</source>
        <translation>%1의 변경 내용을 저장하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>it is larger than the %1 MiB a script can take</source>
        <translation>스크립트가 담을 수 있는 %1MiB보다 큽니다</translation>
    </message>
    <message>
        <source>Cannot write the recovery copy of %1: %2</source>
        <translation>%1의 복구 사본을 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Cannot keep the old bytes of %1: %2</source>
        <translation>%1의 이전 내용을 보관할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>the copy is larger than the %1 MiB a script can take</source>
        <translation>사본이 스크립트가 담을 수 있는 %1MiB보다 큽니다</translation>
    </message>
    <message>
        <source>it was kept by an earlier version of Tollivar, which did not note which file it was</source>
        <translation>어느 파일의 사본인지 기록하지 않던 이전 버전의 Tollivar가 보관한 사본입니다</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>외 %1개</translation>
    </message>
    <message>
        <source>This recovery copy cannot be used and is offered no more; it stays in %1:</source>
        <translation>이 복구 사본은 쓸 수 없어 더 이상 제안하지 않습니다. 사본은 %1에 남아 있습니다:</translation>
    </message>
    <message>
        <source>These recovery copies cannot be used and are offered no more; they stay in %1:</source>
        <translation>이 복구 사본들은 쓸 수 없어 더 이상 제안하지 않습니다. 사본은 %1에 남아 있습니다:</translation>
    </message>
    <message>
        <source>Tollivar closed without saving %1 on %2. Restore the unsaved changes?</source>
        <translation>Tollivar가 %2에 %1 파일을 저장하지 않은 채 종료되었습니다. 저장하지 않은 변경 내용을 복원하시겠습니까?</translation>
    </message>
    <message>
        <source>Tollivar closed without saving these scripts. Restore the first one checked? The other checked ones stay for a later start; those not checked are deleted.</source>
        <translation>Tollivar가 이 스크립트들을 저장하지 않은 채 종료되었습니다. 체크한 것 중 첫 번째를 복원하시겠습니까? 체크한 나머지는 다음 시작 때를 위해 남겨 두고, 체크하지 않은 것은 지웁니다.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>it cannot be opened as a script</source>
        <translation>스크립트로 열 수 없습니다</translation>
    </message>
    <message>
        <source>Cannot use the recovery folder: %1</source>
        <translation>복구 폴더를 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted. Restore the file as it was before that save?</source>
        <translation>%1 파일의 마지막 저장이 중단되었습니다. 파일을 그 저장 전의 상태로 복원하시겠습니까?</translation>
    </message>
    <message>
        <source>The last saves of these files were interrupted. Restore the checked ones as they were before those saves? The old bytes of the others are deleted.</source>
        <translation>이 파일들의 마지막 저장이 중단되었습니다. 체크한 파일을 저장 전의 상태로 복원하시겠습니까? 나머지 파일의 이전 내용은 지웁니다.</translation>
    </message>
    <message>
        <source>it has grown too large</source>
        <translation>너무 커졌습니다</translation>
    </message>
    <message>
        <source>Cannot restore %1: %2.</source>
        <translation>%1 파일을 복원할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Tollivar closed without saving these scripts. Restore the ones checked, each in a window of its own? Those not checked are deleted.</source>
        <translation>Tollivar가 이 스크립트들을 저장하지 않고 종료되었습니다. 선택한 스크립트를 각각 새 창에서 복원하시겠습니까? 선택하지 않은 스크립트는 삭제됩니다.</translation>
    </message>
</context>
<context>
    <name>ReferenceData</name>
    <message>
        <source>Select item data file</source>
        <translation>아이템 데이터 파일 선택</translation>
    </message>
    <message>
        <source>Select npc data file</source>
        <translation>NPC 데이터 파일 선택</translation>
    </message>
    <message>
        <source>Select a Folder in which HTML files burrow</source>
        <translation>HTML 파일이 들어 있는 폴더 선택</translation>
    </message>
</context>
<context>
    <name>ScriptCheck</name>
    <message>
        <source>This %1 is never closed.</source>
        <translation>이 %1에 짝이 되는 닫는 괄호가 없습니다.</translation>
    </message>
    <message>
        <source>This %1 closes nothing.</source>
        <translation>이 %1에 짝이 되는 여는 괄호가 없습니다.</translation>
    </message>
    <message>
        <source>%1 closes %2 of line %3.</source>
        <translation>%1 괄호가 %3번 줄의 %2 괄호를 닫습니다.</translation>
    </message>
    <message>
        <source>This string is never closed.</source>
        <translation>이 문자열이 닫히지 않았습니다.</translation>
    </message>
    <message>
        <source>This comment is never closed.</source>
        <translation>이 주석이 닫히지 않았습니다.</translation>
    </message>
    <message>
        <source>Class &quot;%1&quot; is already defined on line %2.</source>
        <translation>클래스 &quot;%1&quot;이(가) 이미 %2번 줄에 정의되어 있습니다.</translation>
    </message>
    <message>
        <source>Handler &quot;%1&quot; is already defined on line %2.</source>
        <translation>핸들러 &quot;%1&quot;이(가) 이미 %2번 줄에 정의되어 있습니다.</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>알 수 없는 이름: %1</translation>
    </message>
</context>
<context>
    <name>SymbolPopup</name>
    <message>
        <source>Go to Symbol</source>
        <translation>기호로 이동</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>기호</translation>
    </message>
</context>
<context>
    <name>data_file_load</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 파일을 읽을 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>data_records</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>아이템 종류</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>클래스</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>레벨</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>종족</translation>
    </message>
</context>
<context>
    <name>file_check</name>
    <message>
        <source>holds a zero character on line %1; the text after it was not checked</source>
        <translation>%1번 줄에 널 문자가 있습니다. 그 뒤의 텍스트는 검사하지 않았습니다</translation>
    </message>
</context>
<context>
    <name>file_reading</name>
    <message>
        <source>not a regular file</source>
        <translation>일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>%1 is too large: at most %2 MiB can be read.</source>
        <translation>%1 파일이 너무 큽니다: 최대 %2MiB까지 읽을 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>file_search</name>
    <message>
        <source>its folder is gone</source>
        <translation>폴더가 없어졌습니다</translation>
    </message>
    <message>
        <source>too large: at most %1 characters can be edited</source>
        <translation>너무 큽니다: 최대 %1자까지 편집할 수 있습니다</translation>
    </message>
    <message>
        <source>not a Unicode Text File</source>
        <translation>유니코드 텍스트 파일이 아닙니다</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>holds a zero character on line %1; the text after it was not searched</source>
        <translation>%1번 줄에 널 문자가 있습니다. 그 뒤의 텍스트는 검색하지 않았습니다</translation>
    </message>
</context>
<context>
    <name>folder_walk</name>
    <message>
        <source>not a regular file (a FIFO)</source>
        <translation>일반 파일이 아닙니다(FIFO)</translation>
    </message>
    <message>
        <source>not a regular file (a device)</source>
        <translation>일반 파일이 아닙니다(장치)</translation>
    </message>
    <message>
        <source>not a regular file (a socket)</source>
        <translation>일반 파일이 아닙니다(소켓)</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>폴더가 아닙니다</translation>
    </message>
    <message>
        <source>the folder cannot be listed: %1</source>
        <translation>폴더의 목록을 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>a symbolic-link loop</source>
        <translation>심볼릭 링크가 순환합니다</translation>
    </message>
    <message>
        <source>the same folder as %1, searched there</source>
        <translation>%1 폴더와 같은 폴더입니다(그곳에서 검색함)</translation>
    </message>
</context>
<context>
    <name>in_place_write</name>
    <message>
        <source>it is now a symbolic link</source>
        <translation>이제 심볼릭 링크입니다</translation>
    </message>
    <message>
        <source>it is no longer a regular file</source>
        <translation>더 이상 일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>it is another file now</source>
        <translation>이제 다른 파일입니다</translation>
    </message>
    <message>
        <source>it is no longer there</source>
        <translation>더 이상 없습니다</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Editor for NPC AI scripts</source>
        <translation>NPC AI 스크립트 편집기</translation>
    </message>
    <message>
        <source>Read and write settings in FILE.</source>
        <translation>설정을 FILE에서 읽고 FILE에 씁니다.</translation>
    </message>
    <message>
        <source>Write the window to PNG after the first colouring and exit.</source>
        <translation>첫 구문 강조가 끝나면 창을 PNG로 저장하고 끝냅니다.</translation>
    </message>
    <message>
        <source>The script to open.</source>
        <translation>열 스크립트.</translation>
    </message>
</context>
<context>
    <name>private_folder</name>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1은(는) 심볼릭 링크입니다</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1은(는) 폴더가 아닙니다</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1의 소유자가 다른 사용자입니다</translation>
    </message>
</context>
<context>
    <name>screenshot</name>
    <message>
        <source>tollivar: cannot write %1</source>
        <translation>tollivar: %1 파일을 쓸 수 없습니다</translation>
    </message>
</context>
<context>
    <name>script_loading</name>
    <message>
        <source>%1 holds the characters U+FDD0 or U+FDD1, which cannot be edited; they are shown as U+FFFD.</source>
        <translation>%1 파일에 편집할 수 없는 문자 U+FDD0 또는 U+FDD1이 있어 U+FFFD로 표시합니다.</translation>
    </message>
    <message>
        <source>%1 holds a zero character on line %2; the text after it is not shown.</source>
        <translation>%1 파일의 %2번 줄에 널 문자가 있습니다. 그 뒤의 텍스트는 표시하지 않습니다.</translation>
    </message>
    <message>
        <source>%1 is too large: at most %2 characters can be edited.</source>
        <translation>%1 파일이 너무 큽니다: 최대 %2자까지 편집할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>search_summary</name>
    <message>
        <source>%1 file</source>
        <translation>파일 %1개</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>파일 %1개</translation>
    </message>
    <message>
        <source>%1 hit</source>
        <translation>%1건</translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation>%1건</translation>
    </message>
    <message>
        <source>Searching… %1 of %2</source>
        <translation>검색 중… %2 중 %1</translation>
    </message>
    <message>
        <source>No files to search</source>
        <translation>검색할 파일이 없습니다</translation>
    </message>
    <message>
        <source>No hits in %1</source>
        <translation>%1에서 찾지 못했습니다</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%2에서 %1</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 건너뜀</translation>
    </message>
    <message>
        <source>, %1 searched in part</source>
        <translation>, %1 일부만 검색</translation>
    </message>
    <message>
        <source>Stopped at %1: %2</source>
        <translation>%1에 이르러 멈춤: %2</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2: %3</source>
        <translation>%2 중 %1 검색 후 멈춤: %3</translation>
    </message>
    <message>
        <source>; names not checked: the data lists are not loaded</source>
        <translation>; 이름은 검사하지 않음: 데이터 목록이 로드되지 않았습니다</translation>
    </message>
    <message>
        <source>; @names not checked: the item or NPC list is not loaded</source>
        <translation>; @이름은 검사하지 않음: 아이템 또는 NPC 목록이 로드되지 않았습니다</translation>
    </message>
    <message>
        <source>; page names not checked: the page list is not loaded</source>
        <translation>; 페이지 이름은 검사하지 않음: 페이지 목록이 로드되지 않았습니다</translation>
    </message>
    <message>
        <source>No files to check</source>
        <translation>검사할 파일이 없습니다</translation>
    </message>
    <message>
        <source>No problems in %1</source>
        <translation>%1에 문제가 없습니다</translation>
    </message>
    <message>
        <source>%1 in %2 of %3</source>
        <translation>%3 중 %2개에서 %1</translation>
    </message>
    <message>
        <source>%1 problem</source>
        <translation>문제 %1개</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>문제 %1개</translation>
    </message>
    <message>
        <source>%1 script</source>
        <translation>스크립트 %1개</translation>
    </message>
    <message>
        <source>%1 scripts</source>
        <translation>스크립트 %1개</translation>
    </message>
    <message>
        <source>Checking… %1 of %2</source>
        <translation>검사 중… %2 중 %1</translation>
    </message>
    <message>
        <source>, %1 checked in part</source>
        <translation>, %1 일부만 검사</translation>
    </message>
</context>
<context>
    <name>single_instance</name>
    <message>
        <source>%1 cannot be handed to another Tollivar.</source>
        <translation>%1을(를) 실행 중인 다른 Tollivar에 넘길 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 is too long for a socket name.</source>
        <translation>%1은(는) 소켓 이름으로 쓰기에 너무 깁니다.</translation>
    </message>
    <message>
        <source>Cannot use %1: %2.</source>
        <translation>%1을(를) 사용할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Another Tollivar holds %1 but does not listen.</source>
        <translation>다른 Tollivar가 %1을(를) 잡고 있지만 연결을 받지 않습니다.</translation>
    </message>
    <message>
        <source>The Tollivar running on this profile does not answer.</source>
        <translation>이 프로필로 실행 중인 Tollivar가 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 파일을 열 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>%1 is no file of this user&apos;s.</source>
        <translation>%1은(는) 이 사용자의 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2.</source>
        <translation>%1을(를) 잠글 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Cannot listen on %1: %2.</source>
        <translation>%1에서 연결을 받을 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Cannot make a socket: %1.</source>
        <translation>소켓을 만들 수 없습니다: %1.</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2.</source>
        <translation>%1에 연결할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>%1 is served by another user.</source>
        <translation>%1은(는) 다른 사용자가 쓰고 있습니다.</translation>
    </message>
</context>
<context>
    <name>structure_texts</name>
    <message>
        <source>No class derives from it.</source>
        <translation>이 클래스를 상속하는 클래스가 없습니다.</translation>
    </message>
    <message>
        <source>1 class derives from it.</source>
        <translation>클래스 1개가 이 클래스를 상속합니다.</translation>
    </message>
    <message>
        <source>%1 classes derive from it, %2 directly.</source>
        <translation>클래스 %1개가 이 클래스를 상속합니다(직접 상속 %2개).</translation>
    </message>
    <message>
        <source>%1 classes derive from it.</source>
        <translation>클래스 %1개가 이 클래스를 상속합니다.</translation>
    </message>
    <message>
        <source>No class %1 in this script.</source>
        <translation>이 스크립트에 %1 클래스가 없습니다.</translation>
    </message>
</context>
<context>
    <name>text_matcher</name>
    <message>
        <source>&quot;%1&quot; is not a valid regular expression: %2 at offset %3.</source>
        <translation>&quot;%1&quot;은(는) 올바른 정규식이 아닙니다: %2 (위치 %3).</translation>
    </message>
    <message>
        <source>There is nothing to find.</source>
        <translation>찾을 내용이 없습니다.</translation>
    </message>
</context>
<context>
    <name>unicode_text_file</name>
    <message>
        <source>%1 is not a Unicode Text File!!!</source>
        <translation>%1 파일은 유니코드 텍스트 파일이 아닙니다!!!</translation>
    </message>
</context>
</TS>
