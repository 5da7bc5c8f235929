<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>CTollivarApp</name>
    <message>
        <source>The language changes the next time Tollivar starts.</source>
        <translation>언어는 Tollivar를 다음에 시작할 때 바뀝니다.</translation>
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
        <source>&amp;Language</source>
        <translation>언어(&amp;L)</translation>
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
    <name>FindResultsPane</name>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files</source>
        <translation type="unfinished"></translation>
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
        <translation>첫 색칠이 끝나면 창을 PNG로 저장하고 끝냅니다.</translation>
    </message>
    <message>
        <source>The script to open.</source>
        <translation>열 스크립트.</translation>
    </message>
</context>
</TS>
