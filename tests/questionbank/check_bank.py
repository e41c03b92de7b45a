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
        predicted[key] = verdict['misconceptions']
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
    if q['tags'] != [kind] + beliefs:
        fail(f'{where}: tags {q["tags"]} are not the kind and its beliefs')
    style = 'Multiple choice' if q['type'] == 'multichoice' else 'Short answer'
    if q['category'] != f'$course$/top/Cyclework/{title}/{style}':
        fail(f'{where}: in category {q["category"]!r}')
    program = run('--exercise', code).stdout.rstrip('\n')
    if f'<pre>{esc(program)}</pre>' not in q['text']:
        fail(f'{where}: the text does not hold the program as --exercise prints it')
    grades = [a[0] for a in q['answers']]
    if any(g not in MOODLE_GRADES for g in grades) or grades.count(100) != 1 or grades[0] != 100:
        fail(f'{where}: grades {grades}')
    wrong = []
    if q['type'] == 'multichoice':
        for grade, text, feedback in q['answers'][1:]:
            lines = output_of_choice(text)
            named = beliefs_named(code, lines)
            if not named or not set(m['id'] for m in named) & set(beliefs):
                fail(f'{where}: --predict names none of its beliefs for {lines}')
            expected = ' '.join(message_html(m['message']) for m in named)
            if feedback != expected:
                fail(f'{where}: feedback {feedback!r} is not what --predict says: {expected!r}')
            wrong.append((typed(lines), feedback))
        right = typed(output_of_choice(q['answers'][0][1]))
    else:
        last = q['answers'][-1]
        if last[0] != 0 or last[1] != '*':
            fail(f'{where}: the last answer is not the catch-all *')
        for grade, text, feedback in q['answers'][:-1]:
            if re.search(r'(?<!\\)\*', text):
                fail(f'{where}: an unescaped * in the answer {text!r}')
        wrong = [(t.replace('\\*', '*'), f) for _, t, f in q['answers'][1:-1]]
        right = q['answers'][0][1].replace('\\*', '*')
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
