#!/usr/bin/env python3
"""Reads question banks back as a platform would and holds them against the
exercises they came from: names, ids, tags, categories, grades, answers and
feedback, and that each wrong answer is what cyclework-run --predict names.

Usage: check_bank.py CYCLEWORK_RUN MOODLE_XML GIFT_FILE GIFT_JSON
The banks must hold both styles of the same exercises."""
import html
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The grades Moodle offers for an answer, in per cent.
MOODLE_GRADES = {100, 90, 83.33333, 80, 75, 70, 66.66667, 60, 50, 40, 33.33333, 30, 25, 20,
                 16.66667, 14.28571, 12.5, 11.11111, 10, 5, 0}

tool, moodle_file, gift_file, gift_json = sys.argv[1:5]
failures = []


def fail(message):
    failures.append(message)


def run(*arguments, stdin=None):
    return subprocess.run([tool, *arguments], capture_output=True, text=True, input=stdin)


kinds = {}
for line in run('--exercise', 'list').stdout.splitlines():
    name, title, beliefs = line.split('\t')
    kinds[name] = (title, beliefs.split(','))


def esc(text):
    """As the bank escapes text in HTML."""
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;'))


def message_html(message):
    """As the bank writes a message: code in backticks as <code>."""
    parts = message.split('`')
    out = ''
    for i, part in enumerate(parts):
        out += esc(part)
        if i + 1 < len(parts):
            out += '<code>' if i % 2 == 0 else '</code>'
    if len(parts) % 2 == 0:
        out += '</code>'
    return out


def typed(lines):
    values = [v for line in lines for v in re.split(r'[ ,]+', line) if v]
    return ' '.join(values) if values else 'No Output'


def typings(lines):
    """Every way of typing an output that gets its grade, the bank's order."""
    values = [v for line in lines for v in re.split(r'[ ,]+', line) if v]
    if not values:
        return ['No Output']
    as_printed = ' '.join(line.strip(' ') for line in lines if line.strip(' '))
    out = []
    for t in (' '.join(values), ', '.join(values), ','.join(values), '  '.join(values),
              as_printed):
        if t not in out:
            out.append(t)
    return out


def output_of_choice(text):
    if text == 'No Output':
        return []
    m = re.fullmatch(r'<pre>(.*)</pre>', text, re.S)
    if not m:
        fail(f'a choice is neither an output in <pre> nor No Output: {text!r}')
        return []
    return html.unescape(m.group(1)).split('\n')


predicted = {}


def beliefs_named(code, lines):
    """What --predict says of this output of the exercise's program."""
    key = (code, tuple(lines))
    if key not in predicted:
        with tempfile.NamedTemporaryFile('w', suffix='.txt') as program, \
                tempfile.NamedTemporaryFile('w', suffix='.txt') as prediction:
            program.write(run('--exercise', code).stdout)
            program.flush()
            prediction.write('\n'.join(lines) if lines else 'No Output')
            prediction.flush()
            verdict = json.loads(run('--predict', prediction.name, '--json', program.name).stdout)
        predicted[key] = (verdict['misconceptions'], verdict['beliefs_message'])
    return predicted[key]


def check_question(q, fmt):
    """q: type, category, name, id, tags, text, answers [(grade, text, feedback)]."""
    where = f'{fmt} {q["type"]} {q["name"]}'
    code = q['name']
    kind = re.sub(r'-v\d+$', '', code.rsplit('-', 1)[0])
    if kind not in kinds or not re.fullmatch(r'[a-z-]+(-v\d+)?-\d+', code):
        fail(f'{where}: the name is no exercise code')
        return None
    title, beliefs = kinds[kind]
    if q['id'] != code:
        fail(f'{where}: id {q["id"]!r} is not the code')
    # The kind and its beliefs, then any other belief an answer is named for.
    if q['tags'][:len(beliefs) + 1] != [kind] + beliefs or len(set(q['tags'])) != len(q['tags']):
        fail(f'{where}: tags {q["tags"]} are not the kind and its beliefs first')
    if q.get('usecase', '0') != '0':
        fail(f'{where}: case matters in its short answers')
    style = 'Multiple choice' if q['type'] == 'multichoice' else 'Short answer'
    if q['category'] != f'$course$/top/Cyclework/{title}/{style}':
        fail(f'{where}: in category {q["category"]!r}')
    program = run('--exercise', code).stdout.rstrip('\n')
    if f'<pre>{esc(program)}</pre>' not in q['text']:
        fail(f'{where}: the text does not hold the program as --exercise prints it')
    grades = [a[0] for a in q['answers']]
    if any(g not in MOODLE_GRADES for g in grades) or grades[0] != 100:
        fail(f'{where}: grades {grades}')
    wrong = []
    if q['type'] == 'multichoice':
        if grades.count(100) != 1:
            fail(f'{where}: grades {grades}')
        named_anywhere = set()
        for grade, text, feedback in q['answers'][1:]:
            lines = output_of_choice(text)
            named, said = beliefs_named(code, lines)
            ids = [m['id'] for m in named]
            named_anywhere |= set(ids)
            if not named:
                fail(f'{where}: --predict names no belief for {lines}')
            if not set(ids) <= set(q['tags']):
                fail(f'{where}: a belief named for {lines} is not in the tags {q["tags"]}: {ids}')
            if feedback != message_html(said):
                fail(f'{where}: feedback {feedback!r} is not what --predict says: {said!r}')
            wrong.append((lines, feedback))
        if set(q['tags'][1:]) != named_anywhere | set(beliefs):
            fail(f'{where}: tags {q["tags"]} name a belief no answer is named for')
        right = output_of_choice(q['answers'][0][1])
        # As the short answer has them: each output in every typing.
        return (fmt, code), q['type'], typings(right), [(typings(l), f) for l, f in wrong]
    last = q['answers'][-1]
    if last[0] != 0 or last[1] != '*':
        fail(f'{where}: the last answer is not the catch-all *')
    for grade, text, feedback in q['answers']:
        # A platform shows no trace: feedback speaks of passes and values.
        if re.search(r'\bsteps?\b', feedback.replace(code, ''), re.I):
            fail(f'{where}: feedback speaks of steps: {feedback!r}')
    for grade, text, feedback in q['answers'][:-1]:
        if re.search(r'(?<!\\)\*', text):
            fail(f'{where}: an unescaped * in the answer {text!r}')
    # The answers in groups of one grade and one feedback: an output typed
    # every way that gets its grade.
    groups = []
    for grade, text, feedback in q['answers'][:-1]:
        text = text.replace('\\*', '*')
        if groups and groups[-1][0] == grade and groups[-1][2] == feedback:
            groups[-1][1].append(text)
        else:
            groups.append((grade, [text], feedback))
    if not groups or groups[0][0] != 100 or any(g[0] != 0 for g in groups[1:]):
        fail(f'{where}: the right output is not one group at 100 %: {grades}')
        return None
    typed_all = [t.lower() for g in groups for t in g[1]]
    if len(typed_all) != len(set(typed_all)):
        fail(f'{where}: one typing is two answers (case aside)')
    right = groups[0][1]
    wrong = [(g[1], g[2]) for g in groups[1:]]
    return (fmt, code), q['type'], right, wrong


def moodle_questions(path):
    root = ET.parse(path).getroot()
    category = None
    for question in root.findall('question'):
        kind = question.get('type')
        if kind == 'category':
            category = question.find('category/text').text
            continue
        yield {
            'type': kind,
            'category': category,
            'name': question.find('name/text').text,
            'id': question.find('idnumber').text,
            'tags': [t.text for t in question.findall('tags/tag/text')],
            'usecase': question.findtext('usecase', '0'),
            'text': question.find('questiontext/text').text,
            'answers': [(float(a.get('fraction')), a.find('text').text or '',
                         a.find('feedback/text').text or '')
                        for a in question.findall('answer')],
        }


def gift_questions(parsed):
    category = None
    for item in parsed:
        if item['type'] == 'Category':
            category = item['title']
            continue
        kind = {'MC': 'multichoice', 'Short': 'shortanswer'}.get(item['type'])
        if kind is None:
            fail(f'GIFT: a question of the type {item["type"]}')
            continue
        answers = []
        for choice in item['choices']:
            if choice['weight'] is not None:
                grade = choice['weight']
            else:
                grade = 100 if choice['isCorrect'] else 0
            feedback = choice['feedback']['text'] if choice['feedback'] else ''
            answers.append((grade, choice['text']['text'], feedback))
        yield {'type': kind, 'category': category, 'name': item['title'], 'id': item['id'],
               'tags': item['tags'] or [], 'text': item['stem']['text'], 'answers': answers}


def check_gift_text(path):
    """What the parser lets pass but Moodle's importer would not."""
    text = open(path, encoding='utf-8').read()
    inside = False
    for number, line in enumerate(text.split('\n'), 1):
        if line.startswith('::'):
            inside = True
        if inside and line.startswith('//'):
            fail(f'GIFT line {number}: a comment inside a question')
        for percent in re.findall(r'(?<!\\)%(-?[0-9.]+)%', line):
            if float(percent) not in MOODLE_GRADES:
                fail(f'GIFT line {number}: {percent} % is no Moodle grade')
        if line == '}':
            inside = False
    for block in re.split(r'\n\n+', text.strip()):
        if block.count('::') > 2 and block.count('\n}') > 1:
            fail('GIFT: two questions without a blank line between them')


results = {}
for fmt, questions in (('Moodle XML', moodle_questions(moodle_file)),
                       ('GIFT', gift_questions(json.load(open(gift_json))[gift_file]))):
    count = 0
    for q in questions:
        checked = check_question(q, fmt)
        count += 1
        if checked:
            key, kind, right, wrong = checked
            results.setdefault(key, {})[kind] = (right, wrong)
    if count == 0:
        fail(f'{fmt}: no question read back')
check_gift_text(gift_file)

# A short answer asks what its multiple choice asks: the same answers, typed
# on one line, with the same feedback.
for (fmt, code), styles in results.items():
    if set(styles) != {'multichoice', 'shortanswer'}:
        fail(f'{fmt} {code}: not in both styles')
    elif styles['multichoice'] != styles['shortanswer']:
        fail(f'{fmt} {code}: the short answer differs from the multiple choice: '
             f'{styles["shortanswer"]} vs {styles["multichoice"]}')

for f in failures[:40]:
    print('FAIL', f)
if failures:
    sys.exit(1)
print(f'PASS {len(results)} exercises in both formats and styles')
