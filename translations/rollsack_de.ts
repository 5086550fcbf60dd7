<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Failure</name>
    <message>
        <source>The action failed for an unknown reason</source>
        <translation>Die Aktion ist aus unbekanntem Grund fehlgeschlagen</translation>
    </message>
    <message>
        <source>Range check error</source>
        <translation>Bereichsüberschreitung</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Zeile kann nicht eingefügt werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Rolled</source>
        <translation>Gewürfelt</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Faire Würfel</translation>
    </message>
</context>
<context>
    <name>TfrmRollsack</name>
    <message>
        <source>Roll</source>
        <translation>Wurf</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sätze</translation>
    </message>
    <message>
        <source>Sets Of</source>
        <translation>Sätze à</translation>
    </message>
    <message>
        <source>Dice per set</source>
        <translation>Würfel je Satz</translation>
    </message>
    <message>
        <source>D</source>
        <translation>w</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Roll Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>&amp;Roll Dice</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Drop Worst</source>
        <translation>Ohne Tiefsten</translation>
    </message>
    <message>
        <source>Accumulate</source>
        <translation>Aufsummieren</translation>
    </message>
    <message>
        <source>Bonus On All</source>
        <translation>Bonus je Wurf</translation>
    </message>
    <message>
        <source>Log To File</source>
        <translation>Protokollieren</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Dice Results</source>
        <translation>Würfe</translation>
    </message>
    <message>
        <source>Dice Frequency</source>
        <translation>Häufigkeiten</translation>
    </message>
    <message>
        <source>Dice sets</source>
        <translation>Sätze</translation>
    </message>
    <message>
        <source>Every die rolled, by set</source>
        <translation>Jeder geworfene Würfel, nach Satz</translation>
    </message>
    <message>
        <source>How often each face came up</source>
        <translation>Wie oft jede Augenzahl fiel</translation>
    </message>
    <message>
        <source>The total of each set</source>
        <translation>Die Summe jedes Satzes</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>app::CommandLine</name>
    <message>
        <source>Brimlo Rollsack: roll sets of dice and keep a log of the totals.</source>
        <translation>Brimlo Rollsack: Sätze von Würfeln werfen und die Summen protokollieren.</translation>
    </message>
    <message>
        <source>--seed=random: the system gave no random number.</source>
        <translation>--seed=random: Das System hat keine Zufallszahl geliefert.</translation>
    </message>
    <message>
        <source>--seed takes a whole number from 0 to 4294967295 (or in hexadecimal after $, x or 0x), or random; not &apos;%1&apos;.</source>
        <translation>--seed nimmt eine ganze Zahl von 0 bis 4294967295 (oder hexadezimal nach $, x oder 0x) oder random; nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Start the dice at state N of the generator (0 to 4294967295, or in hexadecimal after $, x or 0x), or at a fresh state from the system with random, printed as &quot;Seed: N&quot; so that the session can be replayed. Without it, every start rolls the same sequence, as with --seed=0.</source>
        <translation>Die Würfel beim Zustand N des Generators beginnen (0 bis 4294967295, oder hexadezimal nach $, x oder 0x), oder mit random bei einem frischen Zustand des Systems, ausgegeben als &quot;Seed: N&quot;, damit die Sitzung wiederholt werden kann. Ohne diese Option würfelt jeder Start dieselbe Folge, wie mit --seed=0.</translation>
    </message>
</context>
<context>
    <name>ui::ChartWindow</name>
    <message>
        <source>Dice Frequency — Chart</source>
        <translation>Häufigkeiten — Diagramm</translation>
    </message>
    <message>
        <source>Dice sets — Chart</source>
        <translation>Sätze — Diagramm</translation>
    </message>
    <message>
        <source>Chart of the face counts</source>
        <translation>Diagramm der Augenzahlen</translation>
    </message>
    <message>
        <source>Chart of the set totals</source>
        <translation>Diagramm der Satzsummen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>&amp;Save Image…</source>
        <translation>Bild &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Chance of each total</source>
        <translation>Wahrscheinlichkeit jeder Summe</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Gewürfelt</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Faire Würfel</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>Face %1: %2 rolled, %3 from fair dice</source>
        <translation>Augenzahl %1: %2 gewürfelt, %3 bei fairen Würfeln</translation>
    </message>
    <message>
        <source>How often each face came up</source>
        <translation>Wie oft jede Augenzahl fiel</translation>
    </message>
    <message>
        <source>Dice: %1</source>
        <translation>Würfel: %1</translation>
    </message>
    <message>
        <source>, faces in groups of %1</source>
        <translation>, Augenzahlen in Gruppen zu %1</translation>
    </message>
    <message>
        <source>Total %1: %2 rolled, %3 from fair dice
Chance of exactly this: %4, of at least this: %5</source>
        <translation>Summe %1: %2 gewürfelt, %3 bei fairen Würfeln
Wahrscheinlichkeit genau dieser: %4, mindestens dieser: %5</translation>
    </message>
    <message>
        <source>Total %1: %2 rolled</source>
        <translation>Summe %1: %2 gewürfelt</translation>
    </message>
    <message>
        <source>The set totals</source>
        <translation>Die Satzsummen</translation>
    </message>
    <message>
        <source>Sets: %1</source>
        <translation>Sätze: %1</translation>
    </message>
    <message>
        <source>
Mean %1, standard deviation %2
Smallest %3, largest %4</source>
        <translation>
Mittelwert %1, Standardabweichung %2
Kleinste %3, größte %4</translation>
    </message>
    <message>
        <source>
The line: the exact distribution for fair dice</source>
        <translation>
Die Linie: die exakte Verteilung für faire Würfel</translation>
    </message>
    <message>
        <source>
No line: the exact distribution would take too long to work out</source>
        <translation>
Keine Linie: die exakte Verteilung zu berechnen dauerte zu lange</translation>
    </message>
    <message>
        <source>
Pearson&apos;s chi-square: %1 with %2 degrees of freedom, p = %3</source>
        <translation>
Pearsons Chi-Quadrat: %1 bei %2 Freiheitsgraden, p = %3</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>The image could not be saved to %1</source>
        <translation>Das Bild konnte nicht unter %1 gespeichert werden</translation>
    </message>
    <message>
        <source>No dice rolled</source>
        <translation>Keine Würfel geworfen</translation>
    </message>
    <message>
        <source>No sets rolled</source>
        <translation>Keine Sätze geworfen</translation>
    </message>
    <message>
        <source>One face only: nothing to test</source>
        <translation>Nur eine Augenzahl: nichts zu prüfen</translation>
    </message>
    <message>
        <source>One total only: nothing to test</source>
        <translation>Nur eine Summe: nichts zu prüfen</translation>
    </message>
    <message>
        <source>Too few dice for a verdict: fair dice would give each face %1, and the test wants at least %2</source>
        <translation>Zu wenige Würfel für ein Urteil: faire Würfel ergäben je Augenzahl %1, der Test verlangt mindestens %2</translation>
    </message>
    <message>
        <source>Too few sets for a verdict: the test wants fair dice to give at least %1 sets to each of two groups of totals</source>
        <translation>Zu wenige Sätze für ein Urteil: der Test verlangt von fairen Würfeln mindestens %1 Sätze in jeder von zwei Gruppen von Summen</translation>
    </message>
    <message>
        <source>Consistent with fair dice (p = %1)</source>
        <translation>Vereinbar mit fairen Würfeln (p = %1)</translation>
    </message>
    <message>
        <source>Unlikely from fair dice (p = %1)</source>
        <translation>Unwahrscheinlich bei fairen Würfeln (p = %1)</translation>
    </message>
</context>
<context>
    <name>ui::ResultListView</name>
    <message>
        <source>Copy All takes at most %1 lines; this list has %2</source>
        <translation>Alles kopieren nimmt höchstens %1 Zeilen; diese Liste hat %2</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopieren</translation>
    </message>
</context>
<context>
    <name>ui::RollProgress</name>
    <message>
        <source>Rolling Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Sets rolled</source>
        <translation>Gewürfelte Sätze</translation>
    </message>
    <message>
        <source>Rolling the dice: %1 of %2 sets done</source>
        <translation>Es wird gewürfelt: %1 von %2 Sätzen fertig</translation>
    </message>
    <message>
        <source>Drawing the charts…</source>
        <translation>Die Diagramme werden gezeichnet…</translation>
    </message>
</context>
<context>
    <name>ui::TfrmRollsack</name>
    <message>
        <source>Total %1</source>
        <translation>Summe %1</translation>
    </message>
    <message>
        <source>Show Chart…</source>
        <translation>Diagramm zeigen…</translation>
    </message>
    <message>
        <source>Roll stopped after %1 of %2 sets. Total %3</source>
        <translation>Wurf nach %1 von %2 Sätzen angehalten. Summe %3</translation>
    </message>
</context>
</TS>
