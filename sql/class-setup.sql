-- The class server's schema, its group roles and their rights. Run by the database's owner or a
-- superuser; running it again changes nothing, and a newer program adds its steps below.
-- Learners (login roles in kalvo_learner) write and read only their own rows; teachers (login
-- roles in kalvo_teacher) read the whole school through the views and set the classes' targets.

-- Roles belong to the whole server, where another database may be making them at this moment.
DO $roles$
BEGIN
    BEGIN
        CREATE ROLE kalvo_learner NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
    END;
    BEGIN
        CREATE ROLE kalvo_teacher NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
    END;
END
$roles$;

CREATE SCHEMA IF NOT EXISTS kalvo;
REVOKE ALL ON SCHEMA kalvo FROM PUBLIC;
GRANT USAGE ON SCHEMA kalvo TO kalvo_learner, kalvo_teacher;

CREATE TABLE IF NOT EXISTS kalvo.schema_version (version integer NOT NULL);
GRANT SELECT ON kalvo.schema_version TO kalvo_learner, kalvo_teacher;

DO $refuse_newer$
BEGIN
    IF (SELECT coalesce(max(version), 0) FROM kalvo.schema_version) > 1 THEN
        RAISE EXCEPTION 'kalvo: the schema is newer than this setup script';
    END IF;
END
$refuse_newer$;

-- Version 1.
DO $version1$
BEGIN
    IF (SELECT coalesce(max(version), 0) FROM kalvo.schema_version) >= 1 THEN
        RETURN;
    END IF;

    CREATE TABLE kalvo.classes (
        name text PRIMARY KEY CHECK (char_length(name) BETWEEN 1 AND 200),
        target_cpm integer NOT NULL DEFAULT 175 CHECK (target_cpm BETWEEN 30 AND 1000),
        target_accuracy real NOT NULL DEFAULT 95 CHECK (target_accuracy BETWEEN 0 AND 100));

    -- No reference to classes: a learner may register before the teacher opens the class.
    -- The login role is the session's, never what the client says.
    CREATE TABLE kalvo.learners (
        uid text PRIMARY KEY CHECK (char_length(uid) BETWEEN 1 AND 64),
        name text NOT NULL CHECK (char_length(name) <= 200),
        class_name text NOT NULL CHECK (char_length(class_name) <= 200),
        login_role name NOT NULL DEFAULT session_user,
        registered_at timestamptz NOT NULL DEFAULT now(),
        UNIQUE (uid, login_role));
    CREATE INDEX learners_by_class ON kalvo.learners (class_name);

    -- The references carry the login role, so that no row can hang under another's result.
    CREATE TABLE kalvo.results (
        id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        uid text NOT NULL UNIQUE CHECK (char_length(uid) BETWEEN 1 AND 64),
        learner_uid text NOT NULL,
        login_role name NOT NULL DEFAULT session_user,
        finished_at timestamptz NOT NULL,
        kind text NOT NULL,
        dictionary text NOT NULL,
        course text NOT NULL DEFAULT '',
        typed integer NOT NULL CHECK (typed >= 0),
        errors integer NOT NULL CHECK (errors >= 0),
        elapsed_ms integer NOT NULL CHECK (elapsed_ms >= 0),
        speed integer NOT NULL,
        wpm integer NOT NULL,
        effective integer NOT NULL,
        grade text NOT NULL,
        received_at timestamptz NOT NULL DEFAULT now(),
        FOREIGN KEY (learner_uid, login_role) REFERENCES kalvo.learners (uid, login_role));
    CREATE INDEX results_by_learner ON kalvo.results (learner_uid, finished_at);

    CREATE TABLE kalvo.key_stats (
        result_id bigint NOT NULL,
        byte smallint NOT NULL CHECK (byte BETWEEN 0 AND 255),
        hits integer NOT NULL CHECK (hits >= 0),
        misses integer NOT NULL CHECK (misses >= 0),
        timed integer NOT NULL CHECK (timed >= 0),
        time_ms bigint NOT NULL CHECK (time_ms >= 0),
        PRIMARY KEY (result_id, byte));

    CREATE TABLE kalvo.wrong_keys (
        result_id bigint NOT NULL,
        expected smallint NOT NULL CHECK (expected BETWEEN 0 AND 255),
        typed smallint NOT NULL CHECK (typed BETWEEN 0 AND 255),
        count integer NOT NULL CHECK (count > 0),
        PRIMARY KEY (result_id, expected, typed));

    -- The key rows of 2,000 results are 60,000: they carry no login of their own (64 bytes a
    -- row) and no reference checked row by row (which doubles the time a batch takes). Each
    -- statement's rows must hang under results the inserting login can see, and row-level
    -- security lets a learner see only its own.
    CREATE FUNCTION kalvo.check_result_owner() RETURNS trigger LANGUAGE plpgsql AS $fn$
    BEGIN
        IF EXISTS (SELECT FROM added a
                   WHERE NOT EXISTS (SELECT FROM kalvo.results r WHERE r.id = a.result_id))
        THEN
            RAISE EXCEPTION 'kalvo: % rows must belong to a result of the same login',
                TG_TABLE_NAME USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN NULL;
    END
    $fn$;
    CREATE TRIGGER result_owner AFTER INSERT ON kalvo.key_stats
        REFERENCING NEW TABLE AS added FOR EACH STATEMENT
        EXECUTE FUNCTION kalvo.check_result_owner();
    CREATE TRIGGER result_owner AFTER INSERT ON kalvo.wrong_keys
        REFERENCING NEW TABLE AS added FOR EACH STATEMENT
        EXECUTE FUNCTION kalvo.check_result_owner();

    -- The keys summed per learner and day, and per learner and month (the first of it), as
    -- the results arrive: the teacher's overview reads these instead of every press of every
    -- result. The day is the learner's own calendar day.
    CREATE TABLE kalvo.key_days (
        learner_uid text NOT NULL,
        login_role name NOT NULL DEFAULT session_user,
        day date NOT NULL,
        byte smallint NOT NULL CHECK (byte BETWEEN 0 AND 255),
        hits bigint NOT NULL,
        misses bigint NOT NULL,
        timed bigint NOT NULL,
        time_ms bigint NOT NULL,
        PRIMARY KEY (learner_uid, day, byte),
        FOREIGN KEY (learner_uid, login_role) REFERENCES kalvo.learners (uid, login_role));
    CREATE TABLE kalvo.key_months (
        learner_uid text NOT NULL,
        login_role name NOT NULL DEFAULT session_user,
        month date NOT NULL,
        byte smallint NOT NULL CHECK (byte BETWEEN 0 AND 255),
        hits bigint NOT NULL,
        misses bigint NOT NULL,
        timed bigint NOT NULL,
        time_ms bigint NOT NULL,
        PRIMARY KEY (learner_uid, month, byte),
        FOREIGN KEY (learner_uid, login_role) REFERENCES kalvo.learners (uid, login_role));

    CREATE TABLE kalvo.course_state (
        learner_uid text PRIMARY KEY,
        login_role name NOT NULL DEFAULT session_user,
        state text NOT NULL,
        updated_at timestamptz NOT NULL DEFAULT now(),
        FOREIGN KEY (learner_uid, login_role) REFERENCES kalvo.learners (uid, login_role));

    -- A learner's rows are those its login made.
    ALTER TABLE kalvo.learners ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.results ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.key_stats ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.wrong_keys ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.course_state ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.key_days ENABLE ROW LEVEL SECURITY;
    ALTER TABLE kalvo.key_months ENABLE ROW LEVEL SECURITY;
    CREATE POLICY own_rows ON kalvo.learners TO kalvo_learner
        USING (login_role = session_user) WITH CHECK (login_role = session_user);
    CREATE POLICY own_rows ON kalvo.results TO kalvo_learner
        USING (login_role = session_user) WITH CHECK (login_role = session_user);
    CREATE POLICY own_rows ON kalvo.key_stats TO kalvo_learner
        USING (EXISTS (SELECT FROM kalvo.results r WHERE r.id = result_id)) WITH CHECK (true);
    CREATE POLICY own_rows ON kalvo.wrong_keys TO kalvo_learner
        USING (EXISTS (SELECT FROM kalvo.results r WHERE r.id = result_id)) WITH CHECK (true);
    CREATE POLICY own_rows ON kalvo.course_state TO kalvo_learner
        USING (login_role = session_user) WITH CHECK (login_role = session_user);
    CREATE POLICY own_rows ON kalvo.key_days TO kalvo_learner
        USING (login_role = session_user) WITH CHECK (login_role = session_user);
    CREATE POLICY own_rows ON kalvo.key_months TO kalvo_learner
        USING (login_role = session_user) WITH CHECK (login_role = session_user);

    -- Column rights leave the login role to its default; results are never changed or removed.
    GRANT SELECT ON kalvo.classes TO kalvo_learner, kalvo_teacher;
    GRANT INSERT (name, target_cpm, target_accuracy), UPDATE (target_cpm, target_accuracy)
        ON kalvo.classes TO kalvo_teacher;
    GRANT SELECT, INSERT (uid, name, class_name), UPDATE (name, class_name)
        ON kalvo.learners TO kalvo_learner;
    GRANT SELECT, INSERT (uid, learner_uid, finished_at, kind, dictionary, course, typed, errors,
                          elapsed_ms, speed, wpm, effective, grade)
        ON kalvo.results TO kalvo_learner;
    GRANT SELECT, INSERT (result_id, byte, hits, misses, timed, time_ms)
        ON kalvo.key_stats TO kalvo_learner;
    GRANT SELECT, INSERT (result_id, expected, typed, count) ON kalvo.wrong_keys TO kalvo_learner;
    GRANT SELECT, INSERT (learner_uid, state), UPDATE (state, updated_at)
        ON kalvo.course_state TO kalvo_learner;
    GRANT SELECT, INSERT (learner_uid, day, byte, hits, misses, timed, time_ms),
          UPDATE (hits, misses, timed, time_ms) ON kalvo.key_days TO kalvo_learner;
    GRANT SELECT, INSERT (learner_uid, month, byte, hits, misses, timed, time_ms),
          UPDATE (hits, misses, timed, time_ms) ON kalvo.key_months TO kalvo_learner;

    -- The teacher's windows on the whole school. The views run with their owner's rights,
    -- which row-level security does not limit; teachers have no right on the tables.
    CREATE VIEW kalvo.class_learners AS
        SELECT l.uid, l.name, l.class_name, l.registered_at, s.state AS course_state
        FROM kalvo.learners l LEFT JOIN kalvo.course_state s ON s.learner_uid = l.uid;
    CREATE VIEW kalvo.class_results AS
        SELECT l.class_name, r.learner_uid, r.uid, r.finished_at, r.kind, r.dictionary, r.course,
               r.typed, r.errors, r.elapsed_ms, r.speed, r.wpm, r.effective, r.grade
        FROM kalvo.results r JOIN kalvo.learners l ON l.uid = r.learner_uid;
    CREATE VIEW kalvo.class_key_stats AS
        SELECT l.class_name, r.learner_uid, r.finished_at, k.byte, k.hits, k.misses, k.timed,
               k.time_ms
        FROM kalvo.key_stats k JOIN kalvo.results r ON r.id = k.result_id
             JOIN kalvo.learners l ON l.uid = r.learner_uid;
    CREATE VIEW kalvo.class_key_days AS
        SELECT l.class_name, d.learner_uid, d.day, d.byte, d.hits, d.misses, d.timed, d.time_ms
        FROM kalvo.key_days d JOIN kalvo.learners l ON l.uid = d.learner_uid;
    CREATE VIEW kalvo.class_key_months AS
        SELECT l.class_name, m.learner_uid, m.month, m.byte, m.hits, m.misses, m.timed,
               m.time_ms
        FROM kalvo.key_months m JOIN kalvo.learners l ON l.uid = m.learner_uid;
    GRANT SELECT ON kalvo.class_learners, kalvo.class_results, kalvo.class_key_stats,
                    kalvo.class_key_days, kalvo.class_key_months
        TO kalvo_teacher;

    -- Login roles for the people, named literally whatever the name holds.
    CREATE FUNCTION kalvo.create_login_role(role_name text, group_role text) RETURNS void
    LANGUAGE plpgsql AS $fn$
    BEGIN
        IF group_role NOT IN ('kalvo_learner', 'kalvo_teacher') THEN
            RAISE EXCEPTION 'kalvo: % is not a Kalvo group role', group_role;
        END IF;
        BEGIN
            EXECUTE format('CREATE ROLE %I LOGIN', role_name);
        EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
        END;
        EXECUTE format('GRANT %I TO %I', group_role, role_name);
    END
    $fn$;
    REVOKE ALL ON FUNCTION kalvo.create_login_role(text, text) FROM PUBLIC;

    INSERT INTO kalvo.schema_version VALUES (1);
END
$version1$;
