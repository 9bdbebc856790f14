<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Artwork</name>
    <message>
        <location filename="../../src/gui/toolkit/artwork.cpp" line="+301"/>
        <location line="+27"/>
        <source>Character Generator</source>
        <translation>Charaktergenerator</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Loading game data...</source>
        <translation>Spieldaten werden geladen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>v%1</source>
        <translation>v%1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Click to close</source>
        <translation>Zum Schließen klicken</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <location filename="../../src/gui/app/program.cpp" line="+124"/>
        <source>The folder holds no %1.</source>
        <translation>Der Ordner enthält keine %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The folder&apos;s %1 %2.</source>
        <translation>Im Ordner: %1 %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Data folder: %1<byte value="xd"/>
%2<byte value="xd"/>
korvath-cli check &quot;%1&quot; says the same from a terminal.</source>
        <translation>Datenordner: %1<byte value="xd"/>
%2<byte value="xd"/>
korvath-cli check &quot;%1&quot; sagt dasselbe im Terminal.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
Program Aborted</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Programm abgebrochen</translation>
    </message>
</context>
<context>
    <name>korvath::AbilitiesWindow</name>
    <message>
        <location filename="../../src/gui/sheet/abilities_window.cpp" line="+63"/>
        <source>Select Special Abilities</source>
        <translation>Sonderfähigkeiten wählen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Select Skills</source>
        <translation>Fähigkeiten wählen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>List of Available Skills</source>
        <translation>Verfügbare Fähigkeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List of Your Skills</source>
        <translation>Deine Fähigkeiten</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Skill Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Special Ability Selections Left :</source>
        <translation>Noch wählbare Sonderfähigkeiten :</translation>
    </message>
</context>
<context>
    <name>korvath::AboutWindow</name>
    <message>
        <location filename="../../src/gui/app/about_window.cpp" line="+33"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>v%1</source>
        <translation>v%1</translation>
    </message>
</context>
<context>
    <name>korvath::Application</name>
    <message>
        <location filename="../../src/gui/app/application.cpp" line="+17"/>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unexpected error: %1</source>
        <translation>Unerwarteter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>korvath::ClassOddsWindow</name>
    <message>
        <location filename="../../src/gui/sheet/class_odds_window.cpp" line="+66"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 reroll</source>
        <translation>%1 Neuwurf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 rerolls</source>
        <translation>%1 Neuwürfe</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Class Odds</source>
        <translation>Klassenchancen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Race</source>
        <translation>Rasse</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&amp;Stats rule</source>
        <translation>&amp;Werteregel</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>total&gt;=75, any&gt;=15, all&gt;=6</source>
        <translation>total&gt;=75, any&gt;=15, all&gt;=6</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A house rule on the whole set of stats: parts separated by commas, each total (the sum of the stats), any (at least one stat) or all (every stat), then &gt;=, &lt;=, &gt;, &lt; or = and a whole number.</source>
        <translation>Eine Hausregel für alle Werte zusammen: durch Kommas getrennte Teile, jeder mit total (die Summe der Werte), any (mindestens ein Wert) oder all (jeder Wert), dann &gt;=, &lt;=, &gt;, &lt; oder = und eine ganze Zahl.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Chance for a new character: %1</source>
        <translation>Chance für einen neuen Charakter: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chance for a new character: unknown</source>
        <translation>Chance für einen neuen Charakter: unbekannt</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New character</source>
        <translation>Neuer Charakter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This character</source>
        <translation>Dieser Charakter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Within %1</source>
        <translation>Mit %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>eligible</source>
        <translation>möglich</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No race to show: the game data lists none</source>
        <translation>Keine Rasse: die Spieldaten nennen keine</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The %1 character on the sheet, and a new %1</source>
        <translation>Der Charakter (%1) auf dem Bogen und ein neuer (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The chance that a new %1 qualifies for each class</source>
        <translation>Die Chance eines neuen Charakters (%1) für jede Klasse</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>New character: the chance that a new character of the race meets the class&apos;s minimum stats, education level and race.</source>
        <translation>Neuer Charakter: die Chance, dass ein neuer Charakter der Rasse die Mindestwerte, die Bildungsstufe und die Rasse der Klasse erfüllt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Within %1: the chance that this character qualifies now or after one of its stat rerolls.</source>
        <translation>Mit %1: die Chance, dass dieser Charakter jetzt oder nach einem seiner Neuwürfe die Klasse erfüllt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown: a stat code of the race has too many outcomes to work out exactly.</source>
        <translation>Unbekannt: ein Würfelcode der Rasse hat zu viele Ergebnisse, um ihn genau zu berechnen.</translation>
    </message>
</context>
<context>
    <name>korvath::DiceRollerWindow</name>
    <message>
        <location filename="../../src/gui/diceroller/dice_roller_window.cpp" line="+103"/>
        <source>Cannot be read: too long</source>
        <translation>Nicht lesbar: zu lang</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot be read at the end</source>
        <translation>Nicht lesbar am Ende</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot be read at character %1</source>
        <translation>Nicht lesbar bei Zeichen %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The code cannot be read %1.
The results are the rules&apos; own: what cannot be read counts nothing.</source>
        <translation>Der Code ist nicht lesbar %1.
Die Ergebnisse folgen den Regeln: Was nicht lesbar ist, zählt nichts.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A term failed and counted 0</source>
        <translation>Ein Term schlug fehl und zählte 0</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+3"/>
        <source>A term failed</source>
        <translation>Ein Term schlug fehl</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>A term failed in %1 of %2 rolls</source>
        <translation>Ein Term schlug in %1 von %2 Würfen fehl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A term failed in %1 rolls</source>
        <translation>Ein Term schlug in %1 Würfen fehl</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>In “%1”, %2.
The rules count a term that fails as 0; the other terms still count.</source>
        <translation>In „%1“: %2.
Die Regeln zählen einen fehlschlagenden Term als 0; die übrigen Terme zählen weiter.</translation>
    </message>
    <message>
        <location filename="../../src/gui/diceroller/dice_roller_window_layout.cpp" line="+150"/>
        <source>Kobix</source>
        <translation>Kobix</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Dice Code</source>
        <translation>Würfelcode</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Repeat</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Quick Dice</source>
        <translation>Schnellwürfel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quick Multipliers/Divisors</source>
        <translation>Schnelle Faktoren/Divisoren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quick Bonuses/Penalties</source>
        <translation>Schnelle Boni/Mali</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Results</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Roll Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 by %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+66"/>
        <source>&amp;Show Quick Buttons</source>
        <translation>Schnell&amp;knöpfe zeigen</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>&amp;Odds...</source>
        <translation>&amp;Chancen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show Each &amp;Die</source>
        <translation>Jeden &amp;Würfel zeigen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Write the dice of each roll beside its result: 13 [6 5 2 (1)]</source>
        <translation>Die Würfel jedes Wurfs neben sein Ergebnis schreiben: 13 [6 5 2 (1)]</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every roll of this run, newest first (Ctrl+H)</source>
        <translation>Alle Würfe seit dem Programmstart, die neuesten zuerst (Strg+H)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save &amp;Code...</source>
        <translation>Code &amp;speichern...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep the code under a name, as in “Fireball: 8d6”</source>
        <translation>Den Code unter einem Namen ablegen, etwa „Feuerball: 8d6“</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>&amp;Hide Quick Buttons</source>
        <translation>Schnell&amp;knöpfe ausblenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/diceroller/dice_roller_saved_codes.cpp" line="+67"/>
        <source>Why %1 Cannot Be &amp;Read...</source>
        <translation>Warum %1 nicht &amp;lesbar ist...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lines Skipped in %1...</source>
        <translation>Übersprungene &amp;Zeilen in %1...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>These lines of %1 are skipped:</source>
        <translation>Diese Zeilen von %1 werden übersprungen:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>line %1: %2 (“%3”)</source>
        <translation>Zeile %1: %2 („%3“)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>and %1 more lines</source>
        <translation>und %1 weitere Zeilen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every other line counts. Mend the file by hand: one “name: code” a line.</source>
        <translation>Alle anderen Zeilen gelten. Berichtige die Datei von Hand: ein „Name: Code“ je Zeile.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 cannot be read</source>
        <translation>%1 ist nicht lesbar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: a line skipped</source>
        <translation>%1: eine Zeile übersprungen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 lines skipped</source>
        <translation>%1: %2 Zeilen übersprungen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saved Codes</source>
        <translation>Gespeicherte Codes</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+14"/>
        <location line="+10"/>
        <location line="+12"/>
        <source>Save Code</source>
        <translation>Code speichern</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Name for the code %1:</source>
        <translation>Name für den Code %1:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>“%1” cannot name a code: %2.</source>
        <translation>„%1“ taugt nicht als Name eines Codes: %2.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This code cannot be saved: %1.</source>
        <translation>Dieser Code kann nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>“%1” is saved as %2. Save %3 in its place?</source>
        <translation>„%1“ ist als %2 gespeichert. Stattdessen %3 speichern?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The code was not saved: %1.</source>
        <translation>Der Code wurde nicht gespeichert: %1.</translation>
    </message>
</context>
<context>
    <name>korvath::HelpWindow</name>
    <message>
        <location filename="../../src/gui/app/help_window.cpp" line="+49"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>ERROR: %1 not found.</source>
        <translation>FEHLER: %1 nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>korvath::OddsChart</name>
    <message>
        <location filename="../../src/gui/diceroller/odds_chart.cpp" line="+135"/>
        <source>%1 a bar</source>
        <translation>%1 je Balken</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>mean %1</source>
        <translation>Mittelwert %1</translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+10"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>%1 to %2: %3</source>
        <translation>%1 bis %2: %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Batch: %1</source>
        <translation>Serie: %1</translation>
    </message>
</context>
<context>
    <name>korvath::OddsTableModel</name>
    <message>
        <location filename="../../src/gui/diceroller/odds_table_model.cpp" line="+99"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>P(=)</source>
        <translation>P(=)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>P(≥)</source>
        <translation>P(≥)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>P(≤)</source>
        <translation>P(≤)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Observed</source>
        <translation>Beobachtet</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The chance of rolling exactly this result</source>
        <translation>Die Chance, genau dieses Ergebnis zu würfeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The chance of rolling this result or more</source>
        <translation>Die Chance, dieses Ergebnis oder mehr zu würfeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The chance of rolling this result or less</source>
        <translation>Die Chance, dieses Ergebnis oder weniger zu würfeln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>How often the last batch rolled this result (and how many times)</source>
        <translation>Wie oft die letzte Serie dieses Ergebnis brachte (als Anteil und als Anzahl)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How often the last batch rolled this result or more</source>
        <translation>Wie oft die letzte Serie dieses Ergebnis oder mehr brachte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How often the last batch rolled this result or less</source>
        <translation>Wie oft die letzte Serie dieses Ergebnis oder weniger brachte</translation>
    </message>
</context>
<context>
    <name>korvath::OddsWindow</name>
    <message>
        <location filename="../../src/gui/diceroller/odds_window.cpp" line="+41"/>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 roll</source>
        <translation>%1 Wurf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 rolls</source>
        <translation>%1 Würfe</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>It cannot be read %1.</source>
        <translation>Er ist nicht lesbar %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>In %1, %2. The rules count a term that fails as 0, and its chance is among the chances of 0.</source>
        <translation>In %1: %2. Die Regeln zählen einen fehlschlagenden Term als 0, und seine Chance steckt in der Chance der 0.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 has too many possible results to work out each one&apos;s chance exactly (more than %2 results, or too much work).

</source>
        <translation>%1 hat zu viele mögliche Ergebnisse, um die Chance jedes einzelnen genau zu berechnen (mehr als %2 Ergebnisse oder zu viel Rechenarbeit).

</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Its results lie between %1 and %2.</source>
        <translation>Seine Ergebnisse liegen zwischen %1 und %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Its least result is %1; its greatest is not known.</source>
        <translation>Sein kleinstes Ergebnis ist %1; das größte ist unbekannt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Its greatest result is %1; its least is not known.</source>
        <translation>Sein größtes Ergebnis ist %1; das kleinste ist unbekannt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Its least and greatest results are not known either.</source>
        <translation>Auch sein kleinstes und größtes Ergebnis sind unbekannt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not known</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Least %1    Greatest %2</source>
        <translation>Minimum %1    Maximum %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 cannot be read as a dice code.

%2</source>
        <translation>%1 ist als Würfelcode nicht lesbar.

%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Higher %1    Equal %2    Lower %3</source>
        <translation>Höher %1    Gleich %2    Niedriger %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Type a dice code in the dice roller to see the chance of each result.</source>
        <translation>Gib im Würfelfenster einen Würfelcode ein, um die Chance jedes Ergebnisses zu sehen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be read as a dice code, so every roll of it gives 0.

%2</source>
        <translation>%1 ist als Würfelcode nicht lesbar, darum ergibt jeder Wurf damit 0.

%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always 0</source>
        <translation>Immer 0</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has no odds to show.</source>
        <translation>Für %1 gibt es keine Chancen zu zeigen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Always %1</source>
        <translation>Immer %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Least %1    Greatest %2    Mean %3    Standard deviation %4</source>
        <translation>Minimum %1    Maximum %2    Mittelwert %3    Streuung %4</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+21"/>
        <source>A term can fail</source>
        <translation>Ein Term kann fehlschlagen</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>Working out the odds of %1…</source>
        <translation>Die Chancen von %1 werden berechnet…</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>No dice code</source>
        <translation>Kein Würfelcode</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Odds of %1</source>
        <translation>Chancen von %1</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>%1 against %2 has too many possible differences to work out each one&apos;s chance exactly.</source>
        <translation>%1 gegen %2 hat zu viele mögliche Differenzen, um die Chance jeder einzelnen genau zu berechnen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The chance that a roll of %1 is higher than, equal to or lower than a roll of %2.</source>
        <translation>Die Chance, dass ein Wurf von %1 höher, gleich oder niedriger ist als ein Wurf von %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Bars: the chance of each difference, the first code&apos;s roll less the other&apos;s.</source>
        <translation>Balken: die Chance jeder Differenz, erster Wurf minus zweiter.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bars: the chance of the results each bar gathers.</source>
        <translation>Balken: die Chance der Ergebnisse, die jeder Balken zusammenfasst.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bars: the chance of each result.</source>
        <translation>Balken: die Chance jedes Ergebnisses.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dashed line: the mean.</source>
        <translation>Gestrichelte Linie: der Mittelwert.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Outlines: the compared codes.</source>
        <translation>Umrisse: die verglichenen Codes.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amber marks: the last batch of the dice roller.</source>
        <translation>Gelbe Marken: die letzte Serie des Würfelfensters.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Point at a bar for its figures.</source>
        <translation>Zahlen: auf einen Balken zeigen.</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Odds of %1 against %2</source>
        <translation>Chancen von %1 gegen %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Batch of %1, observed mean %2</source>
        <translation>Serie von %1, beobachteter Mittelwert %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/diceroller/odds_window_layout.cpp" line="+71"/>
        <source>Dice Odds</source>
        <translation>Würfelchancen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Working…</source>
        <translation>Rechne…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Whole Range</source>
        <translation>Gesamtbereich</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show every result on the chart, however unlikely. Without it, the chart shows the results that hold all but a millionth of the chance.</source>
        <translation>Jedes Ergebnis im Diagramm zeigen, wie unwahrscheinlich es auch ist. Ohne dies zeigt das Diagramm die Ergebnisse, die die ganze Chance bis auf ein Millionstel umfassen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Against</source>
        <translation>Gegen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A code to set the dice roller&apos;s code against, as in an attack against a defence: the chances that it rolls higher, equal or lower, and the odds of the difference.</source>
        <translation>Ein Code, gegen den der Code des Würfelfensters antritt, wie ein Angriff gegen eine Abwehr: die Chancen, dass er höher, gleich oder niedriger würfelt, und die Chancen der Differenz.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Compare</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Codes to draw on the same chart, each in its own colour, separated by &quot;;&quot;: 2d6+1; 1d12; 3d4</source>
        <translation>Codes, die im selben Diagramm erscheinen, jeder in eigener Farbe, getrennt durch „;“: 2d6+1; 1d12; 3d4</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Exactly</source>
        <translation>Genau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At Least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At Most</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Copy Table</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy the table as tab-separated text for a spreadsheet: every chance to 15 digits (Ctrl+C: the selected rows)</source>
        <translation>Die Tabelle als tabulatorgetrennten Text für eine Tabellenkalkulation kopieren: jede Chance auf 15 Stellen (Strg+C: die gewählten Zeilen)</translation>
    </message>
</context>
<context>
    <name>korvath::OptionsWindow</name>
    <message>
        <location filename="../../src/gui/settings/options_window.cpp" line="+71"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Enforce Minimum Stat</source>
        <translation>Mindestwert erzwingen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Minimum Stat</source>
        <translation>Mindestwert</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Changed here, the options last until the program ends; they are not written to korvath.ini.
The number of stat rerolls (MaxReroll) is set in korvath.ini in the data folder.</source>
        <translation>Hier geändert, gelten die Optionen bis zum Ende des Programms; sie werden nicht in korvath.ini geschrieben.
Die Zahl der Neuwürfe (MaxReroll) steht in korvath.ini im Datenordner.</translation>
    </message>
</context>
<context>
    <name>korvath::PrintWindow</name>
    <message>
        <location filename="../../src/gui/export/default_printer.cpp" line="+41"/>
        <source>Printer error</source>
        <translation>Druckerfehler</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The print job could not be finished on the printer &quot;%1&quot;.</source>
        <translation>Der Druckauftrag konnte auf dem Drucker „%1“ nicht beendet werden.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Error %1<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>There is no default printer.  Set up a printer as the default one, or print to a Rich Text file and print that from another program.</source>
        <translation>Es gibt keinen Standarddrucker.  Richte einen Drucker als Standard ein, oder drucke in eine Rich-Text-Datei und drucke diese aus einem anderen Programm.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The print job could not be started on the printer &quot;%1&quot;.  Check that it is ready, or print to a Rich Text file instead.</source>
        <translation>Der Druckauftrag konnte auf dem Drucker „%1“ nicht gestartet werden.  Prüfe, ob er bereit ist, oder drucke stattdessen in eine Rich-Text-Datei.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>There is no default printer.  Set up a printer as the default one, or save the designed sheet as a PDF file and print that from another program.</source>
        <translation>Es gibt keinen Standarddrucker.  Richte einen Drucker als Standard ein, oder speichere den gestalteten Bogen als PDF-Datei und drucke diese aus einem anderen Programm.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The designed sheet could not be drawn: %1.</source>
        <translation>Der gestaltete Bogen konnte nicht gezeichnet werden: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The print job could not be started on the printer &quot;%1&quot;.  Check that it is ready, or save the designed sheet as a PDF file instead.</source>
        <translation>Der Druckauftrag konnte auf dem Drucker „%1“ nicht gestartet werden.  Prüfe, ob er bereit ist, oder speichere den gestalteten Bogen stattdessen als PDF-Datei.</translation>
    </message>
    <message>
        <location filename="../../src/gui/export/print_window.cpp" line="+95"/>
        <location line="+73"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The box above contains the print preview.  Inside, you can edit the character if you wish before printing it or saving it to a file.  Since every printer is different, printing directly from this program may not yield good results.  If this occurs, just save it to a file and print from your favorite text editor or word processor.  Once printed, copy this information to your character sheet and prepare yourself for SURVIVAL!!!</source>
        <translation>Oben steht die Druckvorschau.  Darin kannst du den Charakter vor dem Drucken oder Speichern noch ändern.  Da jeder Drucker anders ist, gelingt der Druck direkt aus diesem Programm nicht immer.  Dann speichere ihn in eine Datei und drucke aus deinem Texteditor oder deiner Textverarbeitung.  Übertrage das Gedruckte auf deinen Charakterbogen und mach dich bereit zum ÜBERLEBEN!!!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Print to</source>
        <translation>Drucken in</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Default Printer</source>
        <translation>Standarddrucker</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../src/gui/export/sheet_files.cpp" line="+21"/>
        <source>Rich Text File</source>
        <translation>Rich-Text-Datei</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../src/gui/export/sheet_files.cpp" line="-7"/>
        <source>PDF File</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Designed</source>
        <translation>Gestaltet</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Print or save the designed one-page sheet (framed stats, ruled tables) in place of the text above; edits made in the preview are not part of it.</source>
        <translation>Den gestalteten einseitigen Bogen (gerahmte Werte, linierte Tabellen) statt des Textes oben drucken oder speichern; Änderungen in der Vorschau gehören nicht dazu.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Printer Error</source>
        <translation>Druckerfehler</translation>
    </message>
</context>
<context>
    <name>korvath::RaceWindow</name>
    <message>
        <location filename="../../src/gui/sheet/race_window.cpp" line="+33"/>
        <source>Select Race...</source>
        <translation>Rasse wählen...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Choose Your Race</source>
        <translation>Wähle deine Rasse</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Create!</source>
        <translation>Erschaffen!</translation>
    </message>
</context>
<context>
    <name>korvath::RollHistoryModel</name>
    <message>
        <location filename="../../src/gui/diceroller/roll_history_model.cpp" line="+106"/>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 × %2: sum %3, mean %4, least %5, greatest %6</source>
        <translation>%1 × %2: Summe %3, Mittelwert %4, Minimum %5, Maximum %6</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>cannot be read %1</source>
        <translation>nicht lesbar %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a term failed and counted 0: %1</source>
        <translation>ein Term schlug fehl und zählte 0: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a term failed in %1 of %2 rolls: %3</source>
        <translation>ein Term schlug in %1 von %2 Würfen fehl: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>too many dice to keep</source>
        <translation>zu viele Würfel zum Behalten</translation>
    </message>
</context>
<context>
    <name>korvath::RollHistoryWindow</name>
    <message>
        <location filename="../../src/gui/diceroller/roll_history_window.cpp" line="+38"/>
        <source>Roll History</source>
        <translation>Wurfverlauf</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Forget every roll listed here</source>
        <translation>Alle hier aufgeführten Würfe vergessen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>The %1 oldest rolls are no longer kept.</source>
        <translation>Die %1 ältesten Würfe werden nicht mehr aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>korvath::SaveFileDialog</name>
    <message>
        <location filename="../../src/gui/toolkit/save_dialog.cpp" line="+25"/>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1
This folder does not exist.  Check the name and try again.</source>
        <translation>%1
Dieser Ordner existiert nicht.  Prüfe den Namen und versuche es noch einmal.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1.

The file was not saved.  Choose another folder or name.</source>
        <translation>%1.

Die Datei wurde nicht gespeichert.  Wähle einen anderen Ordner oder Namen.</translation>
    </message>
</context>
<context>
    <name>korvath::SheetWindow</name>
    <message>
        <location filename="../../src/gui/sheet/sheet_window.cpp" line="+217"/>
        <source>not saved</source>
        <translation>nicht gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This character has not been saved to a file yet</source>
        <translation>Dieser Charakter wurde noch nicht in eine Datei gespeichert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Changes not yet saved</source>
        <translation>Änderungen noch nicht gespeichert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Character file: %1</source>
        <translation>Charakterdatei: %1</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>Save changes to this character?</source>
        <translation>Änderungen an diesem Charakter speichern?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This character has never been saved.  Save it?</source>
        <translation>Dieser Charakter wurde nie gespeichert.  Speichern?</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../src/gui/sheet/sheet_window_layout.cpp" line="+426"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+211"/>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <location line="-192"/>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1.

The file was not saved.  Choose another folder or name.</source>
        <translation>%1.

Die Datei wurde nicht gespeichert.  Wähle einen anderen Ordner oder Namen.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Korvath Character</source>
        <translation>Korvath-Charakter</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Korvath Character (*.korvath)</source>
        <translation>Korvath-Charakter (*.korvath)</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>No recent characters</source>
        <translation>Keine zuletzt benutzten Charaktere</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>No longer there, taken off the list: %1</source>
        <translation>
            <numerusform>Nicht mehr da, aus der Liste genommen: %1</numerusform>
            <numerusform>Nicht mehr da, aus der Liste genommen: %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+124"/>
        <source>Open Failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <location line="-123"/>
        <source>%1 is no longer there; it is taken off the list of recent characters.</source>
        <translation>%1 ist nicht mehr da; die Datei wird aus der Liste der letzten Charaktere genommen.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The character you were working on when Korvath last ended cannot be restored.</source>
        <translation>Der Charakter, an dem du zuletzt gearbeitet hast, kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1.

Its copy is kept as %2.</source>
        <translation>%1.

Die Kopie bleibt als %2 erhalten.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>a character never saved</source>
        <translation>einem nie gespeicherten Charakter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore the character you were working on?</source>
        <translation>Den Charakter wiederherstellen, an dem du gearbeitet hast?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Korvath ended before the changes to %1 were saved.</source>
        <translation>Korvath wurde beendet, bevor die Änderungen an %1 gespeichert waren.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot open %1.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/sheet/sheet_window_layout.cpp" line="-114"/>
        <source>%1 v%2 by %3</source>
        <translation>%1 v%2 von %3</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>&amp;Create a New Character!</source>
        <translation>&amp;Neuer Charakter!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Roll a new character of a race you pick (Ctrl+N)</source>
        <translation>Einen neuen Charakter einer gewählten Rasse würfeln (Strg+N)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Dice Roller</source>
        <translation>W&amp;ürfel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print the sheet or write it to a file (Ctrl+P)</source>
        <translation>Den Bogen drucken oder in eine Datei schreiben (Strg+P)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>How to use Korvath (F1)</source>
        <translation>So benutzt du Korvath (F1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>End the program (Ctrl+Q)</source>
        <translation>Das Programm beenden (Strg+Q)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Op&amp;en...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open a saved character (Ctrl+O)</source>
        <translation>Einen gespeicherten Charakter öffnen (Strg+O)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Recent: the last eight characters opened or saved</source>
        <translation>Zuletzt benutzt: die letzten acht geöffneten oder gespeicherten Charaktere</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Open Recent</source>
        <translation>Zuletzt benutzt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Save this character to its file; the first time, choose the file (Ctrl+S)</source>
        <translation>Diesen Charakter in seine Datei speichern; beim ersten Mal die Datei wählen (Strg+S)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sa&amp;ve As...</source>
        <translation>&amp;Unter...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save this character to another file (Ctrl+Shift+S)</source>
        <translation>Diesen Charakter in eine andere Datei speichern (Strg+Umschalt+S)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Class Odds...</source>
        <translation>Klassen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Each class&apos;s chance for a character of any race</source>
        <translation>Die Chance jeder Klasse für einen Charakter jeder Rasse</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>General Information</source>
        <translation>Allgemeines</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stats</source>
        <translation>Werte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other Information</source>
        <translation>Weitere Angaben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damages</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Probabilities</source>
        <translation>Chancen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Special Skills</source>
        <translation>Besondere Fertigkeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Body Points</source>
        <translation>Körperpunkte</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+141"/>
        <source>Special Abilities</source>
        <translation>Sonderfähigkeiten</translation>
    </message>
    <message>
        <location line="-140"/>
        <location line="+146"/>
        <source>Appearance &amp; Miscellaneous</source>
        <translation>Aussehen &amp; Sonstiges</translation>
    </message>
    <message>
        <location line="-122"/>
        <source>Player Name</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Character Name</source>
        <translation>Charaktername</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alias</source>
        <translation>Beiname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Race</source>
        <translation>Rasse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alignment</source>
        <translation>Gesinnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Occupation</source>
        <translation>Beruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Education Level</source>
        <translation>Bildungsstufe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wealth</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edge Points</source>
        <translation>Vorteilspunkte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sex</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hair Color</source>
        <translation>Haarfarbe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Eye Color</source>
        <translation>Augenfarbe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Height</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ali&amp;gnment</source>
        <translation>&amp;Gesinnung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>C&amp;lass</source>
        <translation>&amp;Klasse</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Physical Strength</source>
        <translation>Körperkraft</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Physical Endurance</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Physical Beauty</source>
        <translation>Schönheit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Intelligence</source>
        <translation>Intelligenz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mental Endurance</source>
        <translation>Willenskraft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Charisma</source>
        <translation>Charisma</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Agility</source>
        <translation>Gewandtheit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Speed</source>
        <translation>Schnelligkeit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Trust</source>
        <translation>Vertrauen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Psionic Energy Pool</source>
        <translation>Psi-Energie</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blood Pool</source>
        <translation>Blutreserve</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save vs. Coma</source>
        <translation>RW Koma</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save vs. K.O.</source>
        <translation>RW K.O.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save vs. Magic</source>
        <translation>RW Magie</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save vs. Death</source>
        <translation>RW Tod</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save vs. Toxins</source>
        <translation>RW Gifte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dodge</source>
        <translation>Ausweichen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parry</source>
        <translation>Parieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Simul. Attack</source>
        <translation>Gleichz. Angriff</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>H2H Strike</source>
        <translation>Nahkampf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Firearms Strike</source>
        <translation>Feuerwaffen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Energy Wpn. Strike</source>
        <translation>Energiewaffen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Assault Wpn. Strike</source>
        <translation>Sturmwaffen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Punch Damage</source>
        <translation>Faustschlag</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kick Damage</source>
        <translation>Tritt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jump Kick Damage</source>
        <translation>Sprungtritt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stomp Damage</source>
        <translation>Stampfen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maul Damage</source>
        <translation>Zerfleischen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Attack Damage</source>
        <translation>Angriff</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tackle</source>
        <translation>Umreißen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Death Blow</source>
        <translation>Todesstoß</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Trip</source>
        <translation>Beinstellen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Throw</source>
        <translation>Werfen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hold</source>
        <translation>Festhalten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Run</source>
        <translation>Laufen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jump</source>
        <translation>Springen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flip</source>
        <translation>Salto</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Climb</source>
        <translation>Klettern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swim</source>
        <translation>Schwimmen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Leap</source>
        <translation>Satz</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Body Point Total</source>
        <translation>Körperpunkte gesamt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Neck</source>
        <translation>Hals</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right Arm</source>
        <translation>Rechter Arm</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left Arm</source>
        <translation>Linker Arm</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right Hand</source>
        <translation>Rechte Hand</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left Hand</source>
        <translation>Linke Hand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Main Body</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right Leg</source>
        <translation>Rechtes Bein</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left Leg</source>
        <translation>Linkes Bein</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right Foot</source>
        <translation>Rechter Fuß</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left Foot</source>
        <translation>Linker Fuß</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Selec&amp;t Special Abilities</source>
        <translation>Fähigkeiten &amp;wählen</translation>
    </message>
</context>
<context>
    <name>korvath::app</name>
    <message>
        <location filename="../../src/gui/app/app.cpp" line="+153"/>
        <source>Missing Data File</source>
        <translation>Fehlende Datendatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot open the folder %1: %2<byte value="xd"/>
<byte value="xd"/>
Program Aborted</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2<byte value="xd"/>
<byte value="xd"/>
Programm abgebrochen</translation>
    </message>
</context>
</TS>
